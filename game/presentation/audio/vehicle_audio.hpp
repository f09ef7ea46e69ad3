#pragma once
// A vehicle's engine sound, registered with the music director while the vehicle lives.
#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class VehicleAudio final : public engine::Component {
  public:
    static constexpr float ENGINE_VOLUME = 0.6f;
    static constexpr float ENGINE_FADE_DURATION = 0.8f;

    engine::Ref<engine::AudioSource> engine;

    engine::AudioSource* Engine() const { return engine.get(); }

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    // 0 while sound is muted in the settings, else the engine's volume.
    static float VolumeOverrider();
    // Silences the engine for good and plays the falling sound at the vehicle.
    void VehicleDeath();
    void EngineFadeOut();

  private:
    void Unregister();

    engine::SequenceHandle fade_;
};

}  // namespace game
