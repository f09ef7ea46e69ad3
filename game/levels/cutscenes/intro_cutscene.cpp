/*
 * Links the intro event to the cutscene and the cutscene to the start of the game. Setup
 * subscribes; the event runs ActivateCutscene, which adds the cage shot and a delayed StartIntro
 * to the base's work. From then on IntroAnimator drives the scene and calls back into
 * SetFocusToEnemy and StopCutscene.
 */
#include "game/levels/cutscenes/intro_cutscene.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/levels/cutscenes/intro_animator.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/player/player_graphics.hpp"
#include "game/presentation/camera/camera_system.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool INTRO_CUTSCENE_REGISTERED =
    engine::ComponentTypes::Register<IntroCutscene>("IntroCutscene");
[[maybe_unused]] const bool INTRO_CUTSCENE_OPERATIONS_REGISTERED =
    engine::Operations::Register<IntroCutscene>(
        "IntroCutscene", {
                             {"TriggerPlayerParticleEffect", &IntroCutscene::TriggerPlayerParticleEffect},
                         });

// The framing is written before the switch, so the blend heads for the new shot and not for the
// one the camera held before.
void FocusCutsceneCamera(const CutsceneCameraSettings& settings, float duration) {
    settings.Apply();
    if (CameraSystem::I) CameraSystem::I->SetCameraByType(GameCameraType::Cutscene, duration);
}
}  // namespace

void IntroCutscene::Describe(engine::Fields& f) {
    PatternCutscene::Describe(f);
    f("introAnimator", introAnimator);
    f("cageFocus", cageFocus);
    f("enemyFocus", enemyFocus);
}

void IntroCutscene::Setup() {
    if (GameManager::I) GameManager::I->introCutscene = true;
    EventManager::onIntroCutsceneEvent().Add(this, &IntroCutscene::ActivateCutscene);
}

void IntroCutscene::ActivateCutscene() {
    PatternCutscene::ActivateCutscene();
    SetFocusToCage();
    // Dropping a wait that is still running keeps StartIntro from being called twice when the
    // event is raised again.
    if (delayedCallCo_.IsRunning()) StopSequence(delayedCallCo_);
    delayedCallCo_ = StartSequence(DelayedCall(INTRO_START_DELAY));
}

void IntroCutscene::StopCutscene() {
    // The base goes first because it logs the stop only while the game is still in the Cutscene
    // state.
    PatternCutscene::StopCutscene();
    if (GameManager::I) GameManager::I->StartGame();
}

void IntroCutscene::SetFocusToCage() {
    FocusCutsceneCamera(cageFocus, CAGE_FOCUS_DURATION);
}

void IntroCutscene::SetFocusToEnemy() {
    FocusCutsceneCamera(enemyFocus, ENEMY_FOCUS_DURATION);
}

engine::Sequence IntroCutscene::DelayedCall(float delay) {
    co_yield engine::WaitForSeconds(delay);
    if (introAnimator) introAnimator->StartIntro();
}

void IntroCutscene::TriggerPlayerParticleEffect() {
    if (Player::I && Player::I->playerGraphics) Player::I->playerGraphics->ShowExclamationEffect();
}

}  // namespace game
