#pragma once
// The spawned level, on the level's root object: its data and length, its checkpoints in
// path order, its loot-crate spawners (of which one places its crate), and the decisions the
// remote configuration makes for it at creation: which enemies it may spawn (the enemy group
// of the level number) and which locked gear, if any, it offers as its loot-box gear (by an
// offer rhythm and weights).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/core/records/gear_data.hpp"
#include "game/core/records/level_data.hpp"
#include "game/levels/patterns/pattern.hpp"

namespace game {

class Checkpoint;
class LootCrateSpawner;
class PickupData;
class LevelCompleteHelicopter;

class Level final : public engine::Component {
  public:
    struct EnemyGroupData {
        int r = 0;      // how many level numbers the group covers
        std::string e;  // the pawn record names of the group, matched by substring
    };
    struct LootBoxGearData {
        std::string i;   // gear key of the item catalogue
        float w = 0.0f;  // weight
    };

    std::shared_ptr<LevelData> data;
    engine::Ref<LevelCompleteHelicopter> levelCompleteHelicopter;  // the level's end ride, once spawned
    float length = 0.0f;                                           // level time at the level's end
    // The enemy group of this level; empty lets every pawn record spawn.
    std::string currentlyAvailableEnemies;
    GearData* currentLevelLootBoxGearData = nullptr;   // the loot-box gear of this level, if any
    std::vector<engine::Ref<Checkpoint>> checkpoints;  // in level order, added by their set-up
    // The pickup records of the loot drops spawned in this level: a drop limited to one per
    // level comes out while its record is not here.
    std::vector<const PickupData*> lootDropsSpawned;

    std::vector<std::string> lootBoxGearRythm;
    std::optional<std::vector<EnemyGroupData>> firstEnemyGroups;
    std::optional<std::vector<EnemyGroupData>> repeatingEnemyGroups;
    std::optional<std::vector<LootBoxGearData>> lootBoxGearData;
    std::vector<LootBoxGearData> availableLootBoxGearData;
    std::vector<engine::Ref<LootCrateSpawner>> lootCrateSpawners;  // each registered once

    // The enemy group and the loot-box gear, in that order.
    void Awake() override;

    void ParseEnemyGroups();
    void SetupLootBoxGearData();
    void AddLootCrateSpawner(LootCrateSpawner* spawner);
    // Once the patterns are set up: one registered spawner, chosen at random, places its crate.
    void SetupLootCrateSpawners();
    // Where the player starts: the first pattern's spawn point, or with a saved checkpoint
    // that checkpoint's pattern (the last checkpoint when the saved one lies beyond it).
    PatternSpawnPoint GetCurrentSpawnPoint() const;
    // At the start of play, the cards of the checkpoints that can come next, last first: with
    // the saved checkpoint c, the first one when c is 0, those numbered c and c + 1 when c is
    // positive, none when c is negative.
    void RefreshUpcomingCheckpoints() const;
};

}  // namespace game
