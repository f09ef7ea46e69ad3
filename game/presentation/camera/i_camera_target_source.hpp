#pragma once
// The side of the pawn the cameras follow (the player's): it writes their record and takes
// the few requests the first-person view makes of the pawn. Set in CameraSources while it
// lives.
#include "game/presentation/camera/camera_target.hpp"

namespace game {

class ICameraTargetSource {
  public:
    virtual ~ICameraTargetSource() = default;

    // The whole record, from the pawn as it is now.
    virtual void WriteCameraTarget(CameraTarget& target) const = 0;
    // Turns the body toward the view's yaw, in degrees.
    virtual void TurnBody(float yaw) = 0;
    // Drops the detector's target unless its switch cooldown runs; whether it was dropped.
    virtual bool ClearAimTarget() = 0;
    // Moves the detector's target to the nearest pawn, when the detector allows a switch.
    virtual void SwitchAimTargetToNearest() = 0;
};

}  // namespace game
