#pragma once
// The mecha boss's sounds: a bullet-rain loop, a gun loop that fades in and out with each
// beam attack, and footsteps.
#include "engine/audio/audio_source.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class SoundData;

class MechaSound final : public engine::Component {
  public:
    static constexpr float GUN_FADE_DURATION = 0.3f;

    engine::Ref<engine::SceneObject> coords;  // where footsteps sound
    engine::Ref<engine::AudioSource> effectSource;
    engine::Ref<engine::AudioSource> gunSource;
    engine::AssetRef<SoundData> mechaWalk;

    void Describe(engine::Fields& f) override;

    void BulletRain(bool isOn);
    void MechaWarfareLoopStop();
    // Starts the gun loop and fades it up to full.
    void MechaShootFade();
    // Fades the gun loop out, then stops it.
    void MechaShootFadeOut();
    void MechaStep();

  private:
    engine::SequenceHandle gunFade_;
};

}  // namespace game
