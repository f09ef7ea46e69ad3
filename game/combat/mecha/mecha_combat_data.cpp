#include "game/combat/mecha/mecha_combat_data.hpp"

#include "engine/content/record.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MECHA_COMBAT_DATA_REGISTERED =
    engine::RecordTypes::Register<MechaCombatData>("MechaCombatData");
}

void MechaCombatData::Describe(engine::Fields& f) {
    Record::Describe(f);
    f("bulletRainRadius", bulletRainRadius);
    f("bulletRainDuration", bulletRainDuration);
    f("sequentialShotCount", sequentialShotCount);
    f("damage", damage);
    f("aoeDamage", aoeDamage);
    f("stunDuration", stunDuration);
}

}  // namespace game
