#include "game/levels/spawners/spawner.hpp"

#include "engine/reflect/fields.hpp"

namespace game {

void Spawner::SpawnOn(ExecuteOnType moment) {
    if (moment == spawnOn) Spawn();
}

engine::Transform* Spawner::GetSpawnParent() const {
    if (customParent.enabled) return customParent.value.get();
    return transform()->parent();
}

void Spawner::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("spawnOn", spawnOn);
    f("customParent", customParent);
}

}  // namespace game
