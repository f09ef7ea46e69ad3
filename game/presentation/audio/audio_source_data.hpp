#pragma once
// How a source is set up to play a sound record.
#include <memory>

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

struct AudioSourceData {
    float volume = 1.0f;
    float pitch = 1.0f;  // times the time scale when the play is time-scaled
    // Mixer groups are built in code (mixers are not authored yet), so this is not authored.
    std::shared_ptr<engine::AudioMixerGroup> output;
    bool isLocal = false;  // fully spatial when set, flat otherwise
    float minDistance = 1.0f;
    float maxDistance = 15.0f;
    float spread = 180.0f;
    engine::AudioRolloffMode mode = engine::AudioRolloffMode::Linear;

    void Describe(engine::Fields& f) {
        f("volume", volume);
        f("pitch", pitch);
        f("isLocal", isLocal);
        f("minDistance", minDistance);
        f("maxDistance", maxDistance);
        f("spread", spread);
        f("mode", mode);
    }
};

}  // namespace game
