#include "game/levels/spawners/spawn_modifier_data.hpp"

#include "engine/reflect/fields.hpp"

namespace game {

void SpawnModifierData::Describe(engine::Fields& f) {
    f("sphereRadius", sphereRadius);
    f("spawnRadius", spawnRadius);
    f("spawnDelay", spawnDelay);
}

}  // namespace game
