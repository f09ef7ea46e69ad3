#pragma once
// Where the cameras find what they read of the later subsystems: the source of the pawn they
// follow (the player's side) and the running level's view (the level service), each set by
// its owner while it lives, and the record last written from that source.
//
// The director has the record written once a frame, just before the current camera moves:
// after the animation, so the camera sees this frame's pose, whatever the order of the
// after-frame steps. A switch of camera or of the first-person look has it written too,
// since a switch may come at any point of the frame.
#include "game/presentation/camera/camera_target.hpp"

namespace game {

class ICameraTargetSource;
class ILevelView;

class CameraSources {
  public:
    static ICameraTargetSource* TargetSource();
    static void SetTargetSource(ICameraTargetSource* source);
    // Only the source that is set is cleared; the record goes with it.
    static void ClearTargetSource(const ICameraTargetSource* source);

    static const ILevelView* LevelView();
    static void SetLevelView(const ILevelView* view);
    // Only the view that is set is cleared.
    static void ClearLevelView(const ILevelView* view);

    // The record as last written: the empty record without a source.
    static const CameraTarget& Target();
    // Writes the record anew from the source.
    static const CameraTarget& WriteTarget();

    // Forgets both and the record (registered with engine::StaticResets).
    static void Reset();
};

}  // namespace game
