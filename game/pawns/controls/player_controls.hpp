#pragma once
// The player's input part, as far as traversal reads and blocks it: the movement input in
// the player's frame and the lock that keeps the joystick from moving the player.
#include "engine/core/math.hpp"
#include "game/core/utilities/feature_locker.hpp"
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class PlayerControls : public PawnComponent {
  public:
    engine::Vector3 inputVec{0.0f};  // x sideways, z forward; y stays 0
    bool inputMoving = false;        // a joystick finger drives movement
    FeatureLocker movementLocker;    // while locked the joystick does not move the player

    void Setup(Pawn* owner) override;
};

}  // namespace game
