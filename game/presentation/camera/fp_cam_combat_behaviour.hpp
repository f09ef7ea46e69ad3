#pragma once
// The fighting look: at the detector's target pawn, seen from the player's eye height, with
// turning that ramps up from standstill and quickens in melee. A target lost or cleared hands
// back to the default look; a dead one lying at the player's feet makes the view move on to
// the nearest other pawn.
#include "engine/core/math.hpp"
#include "game/core/records/combat_type.hpp"
#include "game/presentation/camera/fp_camera_behaviour.hpp"

namespace game {

class FPCamCombatBehaviour final : public FPCameraBehaviour {
  public:
    static constexpr float YAW_RANGED_SPEED = 5.0f;
    static constexpr float YAW_MELEE_SPEED = 9.0f;
    static constexpr float PITCH_SPEED = 4.0f;
    static constexpr float SPEED_RAMP_DURATION = 1.0f;
    static constexpr float TARGET_RANGE_MARGIN = 3.0f;  // beyond the detector's radius
    static constexpr float DEAD_TARGET_NEAR = 1.0f;     // horizontal distance to a dead target's body

    engine::Vector3 lookAtPoint{0.0f};

    // Turning from standstill up to the ranged speeds.
    void Setup(FirstPersonCamera* camera) override;
    void Tick(float deltaTime) override;
    // Melee and ranged turn at their own speeds, ramped up again.
    void OnCombatModeSet(CombatType mode) override;

    // Moves on to the nearest pawn, else drops the target and takes the default look.
    void ResetCameraTarget();
};

}  // namespace game
