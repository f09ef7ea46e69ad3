#pragma once
// The running look: ahead along the level path, eased sideways quickly and in height
// quicker still (dipping while falling, lifting a little while rising), or straight up at a
// ledge above the camera. It hands over to the combat look once the player has a target,
// unless a mounted gun is in use.
#include "engine/core/math.hpp"
#include "game/presentation/camera/fp_camera_behaviour.hpp"

namespace game {

class FPCamNormalBehaviour final : public FPCameraBehaviour {
  public:
    static constexpr float FORWARD_LOOK_DISTANCE = 10.0f;  // level time ahead of the player
    static constexpr float YAW_SPEED = 3.0f;
    static constexpr float PITCH_SPEED = 5.0f;
    static constexpr float SIDEWAYS_EASE = 10.0f;  // per second, x and z of the look point
    static constexpr float HEIGHT_EASE = 20.0f;
    static constexpr float AIR_LOOK_FACTOR = 0.75f;  // of the vertical speed
    static constexpr float AIR_LOOK_MIN_SPEED = -10.0f;
    static constexpr float AIR_LOOK_MAX_SPEED = 2.0f;

    engine::Vector3 lookAtPoint{0.0f};

    // Sets the look speeds at once, which also ends a change a previous look started.
    void Setup(FirstPersonCamera* camera) override;
    void Tick(float deltaTime) override;

  private:
    // The level path FORWARD_LOOK_DISTANCE beyond the player's level time.
    engine::Vector3 PathPoint() const;
};

}  // namespace game
