/*
 * Runs the scene from its gate to the return of control. NearbyEnemyCheck waits for the player to
 * have no target and then switches on the start trigger; ActivateCutscene leaves first person,
 * moves the camera and schedules the drone. StopCutscene, reached from the animator's last
 * keyframe, restores game state, screen and view at once and the controls after a delay. Each of
 * the three timed steps keeps its own handle, so calling it again restarts it instead of running
 * two at once.
 */
#include "game/levels/cutscenes/corgi_drone_cutscene.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/services/i_game_screens.hpp"
#include "game/levels/cutscenes/corgi_drone_animator.hpp"
#include "game/levels/encounters/player_finale.hpp"
#include "game/levels/triggers/generic_trigger.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/detection/pawn_detector.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/presentation/camera/virtual_camera.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool CORGI_DRONE_CUTSCENE_REGISTERED =
    engine::ComponentTypes::Register<CorgiDroneCutscene>("CorgiDroneCutscene");
[[maybe_unused]] const bool CORGI_DRONE_CUTSCENE_OPERATIONS_REGISTERED =
    engine::Operations::Register<CorgiDroneCutscene>(
        "CorgiDroneCutscene", {
                                  {"NearbyEnemyCheck", &CorgiDroneCutscene::NearbyEnemyCheck},
                              });

void TogglePlayerFirstPerson(bool enable) {
    if (!Player::I) return;
    if (PawnRig* rig = PlayerFinale::RigOf(*Player::I)) rig->ToggleFirstPerson(enable);
}

bool PlayerTargetsAnEnemy() {
    // With no player or no detector this is false, so the wait for a clear view ends rather than
    // hanging.
    return Player::I && Player::I->detector && Player::I->detector->targetPawn;
}
}  // namespace

void CorgiDroneCutscene::Describe(engine::Fields& f) {
    PatternCutscene::Describe(f);
    f("corgiDroneAnimator", corgiDroneAnimator);
    f("corgiFocusCamera", corgiFocusCamera);
    f("cutsceneStartTrigger", cutsceneStartTrigger);
}

void CorgiDroneCutscene::NearbyEnemyCheck() {
    // A second call replaces the running check, leaving one sequence to switch on the trigger.
    if (enemyCheckCo_.IsRunning()) StopSequence(enemyCheckCo_);
    enemyCheckCo_ = StartSequence(NearbyEnemyCheckSequence());
}

// The condition is tested before the first yield, so a player who already has no target causes no
// wait. After that it is tested once a frame.
engine::Sequence CorgiDroneCutscene::NearbyEnemyCheckSequence() {
    while (PlayerTargetsAnEnemy()) co_yield nullptr;
    EnableCutsceneTrigger();
}

void CorgiDroneCutscene::EnableCutsceneTrigger() {
    if (cutsceneStartTrigger) cutsceneStartTrigger->gameObject()->SetActive(true);
}

void CorgiDroneCutscene::ActivateCutscene() {
    // The base class starts the cutscene first; the view and camera changes here build on that.
    PatternCutscene::ActivateCutscene();
    TogglePlayerFirstPerson(false);
    SetFocusOnCorgi();
}

void CorgiDroneCutscene::SetFocusOnCorgi() {
    if (CameraSystem::I) CameraSystem::I->SetVirtualCamera(corgiFocusCamera.get(), CORGI_FOCUS_DURATION);
    if (droneFlightCo_.IsRunning()) StopSequence(droneFlightCo_);
    // The drone starts 0.25 seconds into the 1.3-second camera move, so it is already flying when
    // the view settles.
    droneFlightCo_ = StartSequence(StartDroneFlyingAfter(DRONE_FLIGHT_DELAY));
}

engine::Sequence CorgiDroneCutscene::StartDroneFlyingAfter(float delay) {
    co_yield engine::WaitForSeconds(delay);
    if (corgiDroneAnimator) corgiDroneAnimator->StartDroneFlying();
}

void CorgiDroneCutscene::StopCutscene() {
    // The base class ends its part first, so the gameplay state and screen set next are the last
    // word.
    PatternCutscene::StopCutscene();
    ReturnToFirstPerson();
}

void CorgiDroneCutscene::ReturnToFirstPerson() {
    if (GameManager::I) GameManager::I->SetGameState(GameState::Gameplay);
    if (IGameScreens* screens = IGameScreens::Current())
        screens->OpenScreen(GameScreenType::Gameplay, false, false);
    TogglePlayerFirstPerson(true);
    // If the return runs twice, the one-second wait counts from the latest call.
    if (controlsCo_.IsRunning()) StopSequence(controlsCo_);
    controlsCo_ = StartSequence(ControlsOnAfter(CONTROLS_DELAY));
}

engine::Sequence CorgiDroneCutscene::ControlsOnAfter(float delay) {
    co_yield engine::WaitForSeconds(delay);
    // The player is looked up again after the wait, since it may have gone in the meantime.
    if (Player::I && Player::I->controls) Player::I->controls->SetEnabled(true);
}

}  // namespace game
