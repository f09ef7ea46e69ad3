/*
 * Forwards an entry to the wired chest, whichever pawn made it; with no chest wired nothing
 * happens. Repeated entries are filtered by the base class, not here.
 */
#include "game/levels/triggers/missile_chest_trigger.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/levels/chests/missile_chest.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MISSILE_CHEST_TRIGGER_REGISTERED =
    engine::ComponentTypes::Register<MissileChestTrigger>("MissileChestTrigger");
}

void MissileChestTrigger::OnEnter(Pawn*) {
    if (missileChest) missileChest->Activate();
}

void MissileChestTrigger::Describe(engine::Fields& f) {
    Trigger::Describe(f);
    f("missileChest", missileChest);
}

}  // namespace game
