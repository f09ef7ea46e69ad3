/*
 * Runs a stand from two sides: an entry activates the gun and starts the manual waves, and the
 * spawners' finished events lead to the check that ends it. Start has to subscribe before the
 * waves run, since the listener is the only path here to deactivation. Both sides ask whether all
 * spawners have finished, one to refuse a stand already over, the other to wait for the last wave.
 */
#include "game/levels/triggers/hold_ground_trigger.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/combat/gear/external_weapon.hpp"
#include "game/core/services/i_game_screens.hpp"
#include "game/core/services/i_gameplay_hud.hpp"
#include "game/levels/spawners/pawn_spawner.hpp"
#include "game/levels/spawners/vehicle_spawner.hpp"
#include "game/pawns/conditions/multiple_condition_event.hpp"

namespace game {

namespace {
// The constant exists for its initialiser, which registers the type during static initialisation;
// its value is not read.
[[maybe_unused]] const bool HOLD_GROUND_TRIGGER_REGISTERED =
    engine::ComponentTypes::Register<HoldGroundTrigger>("HoldGroundTrigger");
}

void HoldGroundTrigger::Start() {
    for (const engine::Ref<Spawner>& spawner : spawners) {
        // The two spawner kinds reach their finished event differently, so each needs its own
        // cast; a spawner of another kind gets no listener.
        if (auto* pawns = dynamic_cast<PawnSpawner*>(spawner.get()))
            pawns->events.finishedListeners.Add(this, &HoldGroundTrigger::FinishedEnemyListener);
        if (auto* vehicles = dynamic_cast<VehicleSpawner*>(spawner.get()))
            vehicles->events.finished->listeners.Add(this, &HoldGroundTrigger::FinishedEnemyListener);
    }
    RegisterMultipleConditionEventObject();
}

void HoldGroundTrigger::OnEnter(Pawn*) {
    if (AllEnemiesDestroyed()) return;
    if (ExternalWeapon* gun = weapon.get()) gun->Activate();
    onActivateEvent.Invoke();
    if (IGameplayHud* hud = CurrentGameplayHud()) hud->ShowFingerTutorial();
    for (const engine::Ref<Spawner>& spawner : spawners) {
        // A spawner with another start setting is not started here, but it still counts in the
        // finished check.
        if (spawner && spawner->spawnOn == ExecuteOnType::Manual) spawner->Spawn();
    }
}

bool HoldGroundTrigger::AllEnemiesDestroyed() const {
    return Spawner::AllFinished(spawners);
}

void HoldGroundTrigger::FinishedEnemyListener() {
    // With three unfinished spawners, the first two calls return here and the third ends the
    // stand.
    if (!AllEnemiesDestroyed()) return;
    if (ExternalWeapon* gun = weapon.get()) gun->Deactivate();
    onDeactivateEvent.Invoke();
}

void HoldGroundTrigger::RegisterMultipleConditionEventObject() {
    MultipleConditionEvent::RegisterSource(*this, onDeactivateEvent);
    MultipleConditionEvent::RegisterSource(*this, onActivateEvent);
}

void HoldGroundTrigger::Describe(engine::Fields& f) {
    Trigger::Describe(f);
    f("weapon", weapon);
    f("spawners", spawners);
    f("onActivateEvent", onActivateEvent);
    f("onDeactivateEvent", onDeactivateEvent);
}

}  // namespace game
