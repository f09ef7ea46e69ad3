#pragma once
// A spot for a breakable loot crate. Every one registers with the level, which lets exactly
// one of them, chosen at random, place its crate once the patterns are set up; so a shipped
// crate spawner waits to be told (spawnOn Manual). A crate left unbroken breaks at once when
// the level is completed.
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/combat/loot/loot_drop_preset_data.hpp"
#include "game/levels/spawners/spawner.hpp"

namespace game {

class LootEjector;

class LootCrateSpawner : public Spawner {
  public:
    engine::AssetRef<engine::SceneObject> lootCratePrefab;  // a template with a LootEjector
    std::vector<engine::AssetRef<LootDropPresetData>> defaultLootDrops;
    std::vector<engine::AssetRef<LootDropPresetData>> gearLootDrops;
    bool focusOnSpawn = false;
    engine::Ref<LootEjector> lootEjector;  // the crate placed

    // The base hook, then the registration with the current level.
    void Awake() override;
    // The crate at the spawner's pose beside it, given the drops and the focus.
    void Spawn() override;

    void Describe(engine::Fields& f) override;

  private:
    void BreakUnbrokenCrate();
};

}  // namespace game
