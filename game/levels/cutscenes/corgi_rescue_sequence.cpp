/*
 * Runs the rescue from one-way flags: the wired calls set them and the per-frame checks in Update
 * read them. ActivateDrone opens both checks, the crosshair countdown and the distance test;
 * DroneAttacked closes the first for good. DroneDestroyed lets the pet go and starts FallSequence,
 * which ends by switching on the level-end trigger. The level-completed event, subscribed to in
 * Awake, starts FinaleSequence for the player. Missing references make the steps that need them do
 * nothing.
 */
#include "game/levels/cutscenes/corgi_rescue_sequence.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/i_game_screens.hpp"
#include "game/core/services/i_gameplay_hud.hpp"
#include "game/levels/cutscenes/pet.hpp"
#include "game/levels/encounters/player_finale.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/pawn_animator.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool CORGI_RESCUE_SEQUENCE_REGISTERED =
    engine::ComponentTypes::Register<CorgiRescueSequence>("CorgiRescueSequence");
// These strings are the names by which the calls are wired from content, so a renamed method must
// keep its string.
[[maybe_unused]] const bool CORGI_RESCUE_SEQUENCE_OPERATIONS_REGISTERED =
    engine::Operations::Register<CorgiRescueSequence>(
        "CorgiRescueSequence", {
                                   {"ActivateDrone", &CorgiRescueSequence::ActivateDrone},
                                   {"DroneAttacked", &CorgiRescueSequence::DroneAttacked},
                                   {"DroneDestroyed", &CorgiRescueSequence::DroneDestroyed},
                               });

void SetActive(const engine::Ref<engine::Transform>& t, bool active) {
    if (t) t->gameObject()->SetActive(active);
}

void SetPlayerCombatMode(CombatType mode) {
    if (Player::I && Player::I->playerCombat)
        Player::I->playerCombat->SetCombatMode(mode, true, false, {}, false);
}
}  // namespace

// Only the set-up references and the focus distance are described; the run-time flags and the
// timer are left out.
void CorgiRescueSequence::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("pet", pet);
    f("droneFocusDistance", droneFocusDistance);
    f("catchedFollowPoint", catchedFollowPoint);
    f("droneParentTransform", droneParentTransform);
    f("droneTransform", droneTransform);
    f("levelCompleteTrigger", levelCompleteTrigger);
    f("playerGoToPoint", playerGoToPoint);
    f("corgiFallPoint", corgiFallPoint);
}

// The guard keeps a second Awake from subscribing to the event twice, which would start the finale
// twice.
void CorgiRescueSequence::Awake() {
    if (initialized) return;
    initialized = true;
    EventManager::levelCompletedEvent().Add(this, &CorgiRescueSequence::LevelCompleted);
}

void CorgiRescueSequence::Start() {
    crosshairTimer = CROSSHAIR_SHOW_TIME;
    // The pet moves only when a point is assigned and FollowPoint is on, so both are set here to
    // keep it at the drone's hold point.
    if (Pet* held = pet.get()) {
        held->AssignFollowPoint(catchedFollowPoint.get());
        held->FollowPoint = true;
    }
    if (IGameplayHud* hud = CurrentGameplayHud()) hud->SetRescueCrosshairTarget(droneTransform.get());
}

void CorgiRescueSequence::Update() {
    CrosshairAppearTimer();
    DroneDistanceFocus();
}

// The timer stands still until the drone is activated, so the whole wait counts from that moment
// and not from Start. A hit before it runs out stops it for good.
void CorgiRescueSequence::CrosshairAppearTimer() {
    if (!droneActivated || droneAttacked || crosshairVisible) return;
    crosshairTimer -= engine::Time::deltaTime();
    if (crosshairTimer <= 0.0f) EnableCrosshair();
}

// Turns the view once: with the default of 10, a player 12 units away changes nothing, while one
// at exactly 10 sets the flag and the focus, and later frames return at once.
void CorgiRescueSequence::DroneDistanceFocus() {
    if (!droneActivated || droneFocusToggled || !Player::I || !droneTransform) return;
    const float distance =
        engine::math::Distance(Player::I->transform()->position(), droneTransform->position());
    if (distance > droneFocusDistance) return;
    droneFocusToggled = true;
    ToggleFocusOnDrone();
}

void CorgiRescueSequence::ActivateDrone() {
    SetActive(droneParentTransform, true);
    if (pet) pet->gameObject()->SetActive(true);
    droneActivated = true;
    if (pet && pet->Graphics()) pet->Graphics()->DroneCatch();
}

// The flag matters as much as the hiding: without it a hit in the first seconds would hide nothing
// and the countdown would still bring the crosshair up.
void CorgiRescueSequence::DroneAttacked() {
    droneAttacked = true;
    DisableCrosshair();
}

void CorgiRescueSequence::DroneDestroyed() {
    // The follow point has to go first, or the pet's own Update would keep pulling it back toward
    // the drone during the fall.
    if (pet) pet->RemoveFollowPoint();
    TriggerCorgiFall();
}

void CorgiRescueSequence::EnableCrosshair() {
    crosshairVisible = true;
    if (IGameplayHud* hud = CurrentGameplayHud()) hud->ShowRescueCrosshair();
}

void CorgiRescueSequence::DisableCrosshair() {
    if (IGameplayHud* hud = CurrentGameplayHud()) hud->HideRescueCrosshair();
}

void CorgiRescueSequence::ToggleFocusOnDrone() {
    if (Player::I) Player::I->SetFocusPoint(droneTransform.get());
}

void CorgiRescueSequence::ToggleFocusOnCorgi() {
    if (Player::I && pet) Player::I->SetFocusPoint(pet->transform());
}

void CorgiRescueSequence::TriggerCorgiFall() {
    // The flag is set only after the checks pass, so a call made without a pet or a fall point
    // starts nothing and leaves a later call free to work.
    if (falling || !pet || !corgiFallPoint) return;
    falling = true;
    StartSequence(FallSequence());
}

// Moves the pet in a straight line at constant speed. A drop of 8 units at 4 units per second
// takes 2 s, and the happy trigger is sent once more than 1 s has passed. Start and landing are
// read once, so moving the fall point later has no effect.
engine::Sequence CorgiRescueSequence::FallSequence() {
    engine::Transform* body = pet->transform();
    const engine::Vector3 start = body->position();
    const engine::Vector3 landing = corgiFallPoint->position();
    const float duration = engine::math::Distance(start, landing) / PET_FALL_SPEED;
    float progress = 0.0f;
    while (progress < 1.0f) {
        // A pet already at its landing point gives a duration of 0; going straight to 1 avoids
        // dividing by it.
        progress = duration > 0.0f ? progress + engine::Time::deltaTime() / duration : 1.0f;
        // The pet is looked up anew each frame, because it may be gone after a yield and body
        // would then point to nothing.
        const Pet* fallingPet = pet.get();
        if (!fallingPet) co_return;
        // Progress can overshoot on the last frame, say from 0.98 to 1.03; the cap puts the pet
        // exactly on the landing point.
        body->SetPosition(start + (landing - start) * std::min(progress, 1.0f));
        PetGraphics* graphics = fallingPet->Graphics();
        if (progress > 0.5f && graphics) graphics->Happy();
        co_yield nullptr;
    }
    ToggleFocusOnCorgi();
    SetPlayerCombatMode(CombatType::None);
    SetActive(levelCompleteTrigger, true);
}

void CorgiRescueSequence::LevelCompleted() {
    StartSequence(FinaleSequence());
}

engine::Sequence CorgiRescueSequence::FinaleSequence() {
    engine::Ref<Player> player = Player::I;
    if (!player || !playerGoToPoint) co_return;
    // Replaces the None that FallSequence set at the landing.
    SetPlayerCombatMode(CombatType::Ranged);
    PlayerFinale::TakeOutOfPlay(*player);
    engine::Sequence run = PlayerFinale::RunTo(player, playerGoToPoint->position());
    co_yield std::move(run);
    // The run spans many frames, so the player is checked again before its rig is used.
    if (!player) co_return;
    if (PawnRig* rig = PlayerFinale::RigOf(*player)) {
        if (rig->pawnAnimator)
            rig->pawnAnimator->rootRotationMode = PawnAnimator::RootRotationMode::ApplyTransform;
        if (rig->anim) {
            rig->anim->SetBool(AnimHash::MAIN_MENU_POSE, true);
            rig->anim->SetTrigger(AnimHash::TURN_AROUND);
        }
    }
    co_yield nullptr;
}

}  // namespace game
