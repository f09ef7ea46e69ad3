#pragma once
// The orbiting camera of the game-over view: each frame it turns toward the player's
// camera look-at bone.
#include "game/presentation/camera/orbiting_camera.hpp"

namespace game {

class GameOverCamera final : public OrbitingCamera {
  public:
    engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion rotationTarget{1.0f, 0.0f, 0.0f, 0.0f};

    void Activate() override;
    void OnLateUpdate() override;

  private:
    void UpdateAimTarget();
};

}  // namespace game
