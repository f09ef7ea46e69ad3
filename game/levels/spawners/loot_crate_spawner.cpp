#include "game/levels/spawners/loot_crate_spawner.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "game/combat/loot/loot_ejector.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/pawns/props/destructible_object.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool LOOT_CRATE_SPAWNER_REGISTERED =
    engine::ComponentTypes::Register<LootCrateSpawner>("LootCrateSpawner");
}

void LootCrateSpawner::Awake() {
    Spawner::Awake();
    Level* level = LevelManager::I ? LevelManager::I->currentLevel.get() : nullptr;
    if (level) level->AddLootCrateSpawner(this);
}

void LootCrateSpawner::Spawn() {
    engine::SceneObject* crate = lootCratePrefab ? engine::Engine::Current().Instantiate(
                                                       lootCratePrefab.get(), transform()->position(),
                                                       transform()->rotation(), transform()->parent())
                                                 : nullptr;
    LootEjector* ejector = crate ? crate->GetComponent<LootEjector>() : nullptr;
    if (!ejector) {
        engine::Log::Error(
            "Can't place the crate of " + gameObject()->name() + ", because its template has no loot ejector",
            this);
        if (crate) engine::Destroy(crate);
        return;
    }
    lootEjector = ejector;
    ejector->defaultLootDrops = defaultLootDrops;
    ejector->gearLootDrops = gearLootDrops;
    ejector->FocusOnSpawn = focusOnSpawn;
    EventManager::levelCompletedEvent().Add(this, &LootCrateSpawner::BreakUnbrokenCrate);
}

void LootCrateSpawner::BreakUnbrokenCrate() {
    LootEjector* ejector = lootEjector.get();
    if (auto* crate = ejector ? ejector->GetComponent<DestructibleObject>() : nullptr)
        crate->DestroyInstantly();
}

void LootCrateSpawner::Describe(engine::Fields& f) {
    Spawner::Describe(f);
    f("lootCratePrefab", lootCratePrefab);
    f("defaultLootDrops", defaultLootDrops);
    f("gearLootDrops", gearLootDrops);
    f("focusOnSpawn", focusOnSpawn);
}

}  // namespace game
