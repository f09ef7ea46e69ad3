#include "game/levels/spawners/spawn_modifier_data.hpp"

#include "engine/core/random.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

engine::Vector3 SpawnModifierData::RandomOffset() const {
    if (sphereRadius) return engine::Random::insideUnitSphere() * spawnRadius;
    const engine::Vector2 disc = engine::Random::insideUnitCircle();
    return engine::Vector3(disc.x, 0.0f, disc.y) * spawnRadius;
}

void SpawnModifierData::Describe(engine::Fields& f) {
    f("sphereRadius", sphereRadius);
    f("spawnRadius", spawnRadius);
    f("spawnDelay", spawnDelay);
}

}  // namespace game
