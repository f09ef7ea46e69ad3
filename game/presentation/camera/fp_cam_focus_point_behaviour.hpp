#pragma once
// The scripted look: at the player's focus point while it has one, then back to the default
// look.
#include "game/presentation/camera/fp_camera_behaviour.hpp"

namespace game {

class FPCamFocusPointBehaviour final : public FPCameraBehaviour {
  public:
    void Tick(float deltaTime) override;
};

}  // namespace game
