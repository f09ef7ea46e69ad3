#pragma once
// What the level's pieces (checkpoints, stands, cutscenes, the chest game) ask of the gameplay
// screen, which sits above them: the movement tutorial's block, the joystick, the checkpoint's
// continue button, the finger hint and the pet rescue's crosshair. The gameplay screen
// implements it; the screens service (IGameScreens) gives the one registered for play.
namespace engine {
class Transform;
}  // namespace engine

namespace game {

class Checkpoint;

class IGameplayHud {
  public:
    virtual ~IGameplayHud() = default;

    // Set while a checkpoint or the chest game runs, so the movement tutorial stays away.
    virtual bool MovementTutorialBlocked() const = 0;
    virtual void SetMovementTutorialBlocked(bool blocked) = 0;
    // Hides the floating movement joystick.
    virtual void DisableMoveJoystick() = 0;

    // A checkpoint stop: the continue button fades in once the first card is taken (at most
    // 2 s later); a card taken for an ad shows it at once.
    virtual void ActivateCheckpoint() = 0;
    virtual void ShowCheckpointContinueButton() = 0;
    // Ends the checkpoint once; a second call does nothing.
    virtual void CheckpointContinue(Checkpoint* currentCheckpoint) = 0;

    // The finger hint for aiming a mounted gun.
    virtual void ShowFingerTutorial() = 0;

    // The pet rescue's marker over the drone: a null target keeps the one followed now.
    virtual void SetRescueCrosshairTarget(engine::Transform* target) = 0;
    virtual void ShowRescueCrosshair() = 0;
    virtual void HideRescueCrosshair() = 0;
};

}  // namespace game
