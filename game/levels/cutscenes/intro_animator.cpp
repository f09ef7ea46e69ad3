/*
 * Turns named calls from the intro's animation clips into animator triggers and a few scene
 * changes. It works in a pair with IntroCutscene: that class calls StartIntro after its delay, and
 * this one calls back to turn the camera to the enemy and to end the cutscene. The one step with
 * timing of its own is the hiding of objects after the door closes, held in hideCo_.
 */
#include "game/levels/cutscenes/intro_animator.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/reflect/fields.hpp"
#include "game/levels/cutscenes/intro_cutscene.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/presentation/audio/music_system.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool INTRO_ANIMATOR_REGISTERED =
    engine::ComponentTypes::Register<IntroAnimator>("IntroAnimator");
// The clips reach these methods through the strings, so a string changed here must be changed in
// the content too.
[[maybe_unused]] const bool INTRO_ANIMATOR_OPERATIONS_REGISTERED =
    engine::Operations::Register<IntroAnimator>(
        "IntroAnimator", {
                             {"StartIntro", &IntroAnimator::StartIntro},
                             {"CloseCage", &IntroAnimator::CloseCage},
                             {"TriggerSadPet", &IntroAnimator::TriggerSadPet},
                             {"TriggerHappyPet", &IntroAnimator::TriggerHappyPet},
                             {"CharacterPickup", &IntroAnimator::CharacterPickup},
                             {"CharacterCarry", &IntroAnimator::CharacterCarry},
                             {"CharacterIdle", &IntroAnimator::CharacterIdle},
                             {"CharacterWalk", &IntroAnimator::CharacterWalk},
                             {"OpenDoor", &IntroAnimator::OpenDoor},
                             {"CloseDoor", &IntroAnimator::CloseDoor},
                             {"TransferParentsForCage", &IntroAnimator::TransferParentsForCage},
                             {"ReturnToMenuCamera", &IntroAnimator::ReturnToMenuCamera},
                         });

// An animator left unset makes the call do nothing, so the plain trigger methods below need no
// checks of their own.
void Trigger(const engine::Ref<engine::Animator>& animator, int id) {
    if (animator) animator->SetTrigger(id);
}
}  // namespace

void IntroAnimator::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("introCutscene", introCutscene);
    f("cageTransform", cageTransform);
    f("characterHoldTransform", characterHoldTransform);
    f("objectsToDisable", objectsToDisable);
    f("petAnimator", petAnimator);
    f("mainAnimator", mainAnimator);
    f("cageAnimator", cageAnimator);
    f("characterAnimator", characterAnimator);
    f("doorAnimator", doorAnimator);
}

// Starts the main animator, whose clips then make the further calls, and switches the music to the
// gameplay screen's while the cutscene is still running.
void IntroAnimator::StartIntro() {
    Trigger(mainAnimator, AnimHash::START);
    if (MusicSystem::I) MusicSystem::I->MusicSystemUpdate(GameScreenType::Gameplay);
}

void IntroAnimator::CloseCage() {
    Trigger(cageAnimator, AnimHash::CLOSE_CAGE);
}

void IntroAnimator::TriggerSadPet() {
    Trigger(petAnimator, AnimHash::SAD_DOG);
}

void IntroAnimator::TriggerHappyPet() {
    Trigger(petAnimator, AnimHash::HAPPY_DOG);
}

void IntroAnimator::CharacterPickup() {
    Trigger(characterAnimator, AnimHash::CHAR_PICKUP);
}

void IntroAnimator::CharacterCarry() {
    Trigger(characterAnimator, AnimHash::CHAR_CARRY);
}

void IntroAnimator::CharacterIdle() {
    Trigger(characterAnimator, AnimHash::CHAR_IDLE);
}

void IntroAnimator::CharacterWalk() {
    Trigger(characterAnimator, AnimHash::CHAR_WALK);
}

void IntroAnimator::OpenDoor() {
    Trigger(doorAnimator, AnimHash::DOOR_OPEN);
}

void IntroAnimator::CloseDoor() {
    Trigger(doorAnimator, AnimHash::DOOR_CLOSE);
    // A repeated call restarts the wait instead of adding a second one: calls at 0 s and 0.3 s
    // hide the objects once, at 0.8 s.
    if (hideCo_.IsRunning()) StopSequence(hideCo_);
    hideCo_ = StartSequence(DisableAllObjectsAfterDelay(HIDE_DELAY));
}

engine::Sequence IntroAnimator::DisableAllObjectsAfterDelay(float delay) {
    co_yield engine::WaitForSeconds(delay);
    for (const engine::Ref<engine::SceneObject>& object : objectsToDisable) {
        // Entries that are unset or already gone are skipped, so the rest of the list is still
        // hidden.
        if (object) object->SetActive(false);
    }
}

void IntroAnimator::TransferParentsForCage() {
    // The camera turns before the check below, so the shot changes even when the cage or the hold
    // point is missing.
    if (introCutscene) introCutscene->SetFocusToEnemy();
    if (!cageTransform || !characterHoldTransform) return;
    cageTransform->SetParent(characterHoldTransform.get(), true);
    characterHoldTransform->SetLocalPosition(HOLD_POSITION);
    characterHoldTransform->SetLocalRotation(engine::math::Euler(HOLD_EULER.x, HOLD_EULER.y, HOLD_EULER.z));
}

// Despite its name it sets no menu camera: it stops the cutscene, and IntroCutscene::StopCutscene
// then asks the game manager to start the game.
void IntroAnimator::ReturnToMenuCamera() {
    if (introCutscene) introCutscene->StopCutscene();
}

}  // namespace game
