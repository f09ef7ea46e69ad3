#include "game/levels/triggers/genocide_trigger.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/levels/spawners/pawn_spawner.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool GENOCIDE_TRIGGER_REGISTERED =
    engine::ComponentTypes::Register<GenocideTrigger>("GenocideTrigger");
}

void GenocideTrigger::OnEnter(Pawn*) {
    if (killOnEnter) Genocide();
}

void GenocideTrigger::OnExit(Pawn*) {
    if (killOnExit) Genocide();
}

void GenocideTrigger::Genocide() {
    for (const engine::Ref<PawnSpawner>& spawner : pawnSpawners) {
        if (!spawner) continue;
        // Backwards: each death takes its pawn out of the list.
        std::vector<engine::Ref<Pawn>>& pawns = spawner->spawnedPawns;
        for (std::size_t i = pawns.size(); i-- > 0;) {
            if (i >= pawns.size()) continue;
            Pawn* pawn = pawns[i].get();
            if (PawnHealth* health = pawn ? pawn->health.get() : nullptr) health->InstaKill();
        }
    }
}

void GenocideTrigger::Describe(engine::Fields& f) {
    Trigger::Describe(f);
    f("killOnEnter", killOnEnter);
    f("killOnExit", killOnExit);
    f("pawnSpawners", pawnSpawners);
}

}  // namespace game
