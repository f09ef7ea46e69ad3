#pragma once
// An authored sound: clip variants, one of which is played per call, and the settings of
// the source that plays them.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/content/record.hpp"
#include "game/core/records/audio_source_data.hpp"

namespace game {

class SoundData final : public engine::Record {
  public:
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    AudioSourceData sourceData;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
