#pragma once
// How a source is set up to play a sound record.
#include <memory>

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/mixer_group_field.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

struct AudioSourceData {
    float volume = 1.0f;
    float pitch = 1.0f;  // times the time scale when the play is time-scaled
    // Authored by the mixer's address and the group's name (engine/audio/mixer_group_field.hpp).
    std::shared_ptr<engine::AudioMixerGroup> output;
    bool isLocal = false;  // fully spatial when set, flat otherwise
    float minDistance = 1.0f;
    float maxDistance = 15.0f;
    float spread = 180.0f;
    engine::AudioRolloffMode mode = engine::AudioRolloffMode::Linear;

    void Describe(engine::Fields& f) {
        f("volume", volume);
        f("pitch", pitch);
        engine::DescribeMixerGroup(f, "output", output);
        f("isLocal", isLocal);
        f("minDistance", minDistance);
        f("maxDistance", maxDistance);
        f("spread", spread);
        f("mode", mode);
    }
};

}  // namespace game
