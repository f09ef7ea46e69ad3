#include "game/levels/actions/pawn_on_damage_events.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/levels/spawners/pawn_spawner.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_ON_DAMAGE_EVENTS_REGISTERED =
    engine::ComponentTypes::Register<PawnOnDamageEvents>("PawnOnDamageEvents");
}  // namespace

void PawnOnDamageEvents::HealthEvent::Invoke() {
    invoked = true;
    _event.Invoke();
}

void PawnOnDamageEvents::HealthEvent::Describe(engine::Fields& f) {
    f("Name", Name);
    f("percentage", percentage);
    f("_event", _event);
}

void PawnOnDamageEvents::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("pawnSpawner", pawnSpawner);
    f("events", events);
}

void PawnOnDamageEvents::Awake() {
    if (pawnSpawner) pawnSpawner->events.spawnedListeners.Add(this, &PawnOnDamageEvents::OnPawnSpawned);
}

void PawnOnDamageEvents::OnPawnSpawned() {
    if (!pawnSpawner) return;
    for (const engine::Ref<Pawn>& pawn : pawnSpawner->spawnedPawns) {
        PawnHealth* health = pawn ? pawn->health.get() : nullptr;
        if (!health) continue;
        // Taken off first, so a pawn spawned earlier is not heard twice.
        health->onTakeDamageEvent.Remove(this, &PawnOnDamageEvents::OnPawnTakenDamage);
        health->onTakeDamageEvent.Add(this, &PawnOnDamageEvents::OnPawnTakenDamage);
    }
}

void PawnOnDamageEvents::OnPawnTakenDamage() {
    if (!pawnSpawner) return;
    for (const engine::Ref<Pawn>& pawn : pawnSpawner->spawnedPawns) {
        const PawnHealth* health = pawn ? pawn->health.get() : nullptr;
        if (!health) continue;
        for (auto entry = events.rbegin(); entry != events.rend(); ++entry) {
            if (!entry->invoked && health->healthPercentage <= entry->percentage) entry->Invoke();
        }
    }
}

}  // namespace game
