#pragma once
// The zipline look: along the rope's look-at course well ahead of the rider, or, on a rope
// without one, down along the rope a little ahead; the view banks against the body's turn.
// Near the end of either course the targets stay as they were.
#include "game/presentation/camera/fp_camera_behaviour.hpp"

namespace game {

class FPCamZiplineBehaviour final : public FPCameraBehaviour {
  public:
    static constexpr float YAW_SPEED = 3.0f;
    static constexpr float PITCH_SPEED = 2.0f;
    static constexpr float SPEED_RAMP_DURATION = 1.0f;
    static constexpr float LOOK_AT_PATH_AHEAD = 15.0f;  // along the look-at course
    static constexpr float LOOK_AT_PATH_RAISE = 1.5f;
    static constexpr float RAIL_AHEAD = 5.0f;  // along the rope
    static constexpr float RAIL_DROP = 4.0f;
    static constexpr float RAIL_END_FREEZE = 4.0f;  // the last stretch of a rope without a look-at course

    void Setup(FirstPersonCamera* camera) override;
    // Only while the player rides.
    void Tick(float deltaTime) override;
};

}  // namespace game
