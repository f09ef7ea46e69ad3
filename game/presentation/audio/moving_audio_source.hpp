#pragma once
// One source of the sound pool, on its own child object.
#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace game {

class MovingAudioSource final : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> source;
    int movingAudioSourceId = 0;

    void Awake() override;
    // The source of its own object, fetched once.
    engine::AudioSource* Source();
    // Free to play: nothing sounds, or the voice stands still (pitch 0) and its clip has
    // lasted its length in real time, in which case it is stopped and given back.
    bool TakeIfIdle();
    // Remembers when the clip just started on the source ends in real time.
    void Played(const engine::AudioClip& clip);

  private:
    double realEndTime_ = 0.0;
};

}  // namespace game
