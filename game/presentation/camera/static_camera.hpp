#pragma once
// A virtual camera that stays where it was placed.
#include "game/presentation/camera/virtual_camera.hpp"

namespace game {

class StaticCamera : public VirtualCamera {
  protected:
    void ApplyTransforms() override {}
};

}  // namespace game
