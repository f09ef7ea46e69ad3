#pragma once
// An action that shakes the camera by an authored impulse, scaled by its influence, and
// plays a sound at its own object with the time scale's pitch.
#include "engine/content/asset_ref.hpp"
#include "game/core/records/camera_shake_impact_data.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/levels/actions/action_executer_base.hpp"

namespace game {

class CameraShakeExecuter final : public ActionExecuterBase {
  public:
    engine::AssetRef<CameraShakeImpactData> shakeData;
    engine::AssetRef<SoundData> sound;
    float influence = 1.0f;

    void Describe(engine::Fields& f) override;

  protected:
    void ExecuteAction() override;
};

}  // namespace game
