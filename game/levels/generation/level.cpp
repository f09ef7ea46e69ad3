#include "game/levels/generation/level.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_debugger.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/utilities/collection_ext.hpp"
#include "game/core/utilities/string_ext.hpp"
#include "game/core/utilities/whole_number.hpp"
#include "game/levels/checkpoints/checkpoint.hpp"
#include "game/levels/generation/remote_table.hpp"
#include "game/levels/spawners/loot_crate_spawner.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool LEVEL_REGISTERED = engine::ComponentTypes::Register<Level>("Level");

using nlohmann::json;

std::optional<std::vector<Level::EnemyGroupData>> EnemyGroups(const json& groups, const char* key) {
    auto it = groups.find(key);
    if (it == groups.end() || !it->is_array()) return std::nullopt;
    std::vector<Level::EnemyGroupData> parsed;
    for (const json& entry : *it) {
        Level::EnemyGroupData& group = parsed.emplace_back();
        RemoteTable::Read(entry, "r", group.r);
        RemoteTable::Read(entry, "e", group.e);
    }
    return parsed;
}
}  // namespace

void Level::Awake() {
    ParseEnemyGroups();
    SetupLootBoxGearData();
}

void Level::AddLootCrateSpawner(LootCrateSpawner* spawner) {
    if (spawner) CollectionExt::AddIfNotContains(lootCrateSpawners, engine::Ref<LootCrateSpawner>(spawner));
}

void Level::SetupLootCrateSpawners() {
    std::erase_if(lootCrateSpawners, [](const engine::Ref<LootCrateSpawner>& spawner) { return !spawner; });
    if (lootCrateSpawners.empty()) return;
    const int chosen = engine::Random::Range(0, static_cast<int>(lootCrateSpawners.size()));
    if (LootCrateSpawner* spawner = lootCrateSpawners[static_cast<std::size_t>(chosen)].get())
        spawner->Spawn();
}

void Level::ParseEnemyGroups() {
    const std::string& text =
        GameDebugger::OverrideText(&GameDebugger::enemyGroupsJSON, GameConfig().enemyGroups);
    std::optional<json> parsed = RemoteTable::ParseText(text, "the enemy groups");
    if (parsed && parsed->is_object()) {
        auto groups = parsed->find("enemyGroups");
        if (groups != parsed->end() && groups->is_object()) {
            firstEnemyGroups = EnemyGroups(*groups, "firstEnemyGroups");
            repeatingEnemyGroups = EnemyGroups(*groups, "repeatingEnemyGroups");
        }
    }

    long long levelNumber = static_cast<long long>(Save::gameData().currentLevel) + 1;
    long long sum = 0;
    if (firstEnemyGroups && !firstEnemyGroups->empty()) {
        for (const EnemyGroupData& group : *firstEnemyGroups) {
            sum += group.r;
            if (sum >= levelNumber) {
                currentlyAvailableEnemies = group.e;
                return;
            }
        }
        currentlyAvailableEnemies = firstEnemyGroups->back().e;
    }
    if (!repeatingEnemyGroups || repeatingEnemyGroups->empty()) return;
    // A pass over the repeating groups that does not raise the sum never will: the walk ends.
    while (true) {
        long long passStart = sum;
        for (const EnemyGroupData& group : *repeatingEnemyGroups) {
            sum += group.r;
            if (sum >= levelNumber) {
                currentlyAvailableEnemies = group.e;
                return;
            }
        }
        if (sum <= passStart) {
            engine::Log::Error(engine::Log::Format(
                "The repeating enemy groups never reach level {0}; every enemy may spawn", levelNumber));
            currentlyAvailableEnemies.clear();
            return;
        }
    }
}

void Level::SetupLootBoxGearData() {
    const std::string& text =
        GameDebugger::OverrideText(&GameDebugger::lootBoxGearJSON, GameConfig().offersLootBoxGear);
    lootBoxGearData = RemoteTable::ParseArray<LootBoxGearData>(
        text, "offersLootBoxGear", "the loot-box gear offers", [](const json& entry, LootBoxGearData& offer) {
            RemoteTable::Read(entry, "i", offer.i);
            RemoteTable::Read(entry, "w", offer.w);
        });
    if (!lootBoxGearData || !AssetManager::I) return;

    Save::ItemSaveData& items = Save::itemData();
    const ItemTable<GearData>& catalogue = AssetManager::I->AllGear();
    std::vector<LootBoxGearData> locked;
    for (const LootBoxGearData& offer : *lootBoxGearData) {
        if (!items.IsGearUnlocked(offer.i) && catalogue.Find(offer.i)) locked.push_back(offer);
    }
    if (locked.empty()) return;
    availableLootBoxGearData.clear();
    for (const LootBoxGearData& offer : locked) {
        if (std::find(items.skippedLootBoxGear.begin(), items.skippedLootBoxGear.end(), offer.i) ==
            items.skippedLootBoxGear.end())
            availableLootBoxGearData.push_back(offer);
    }
    if (availableLootBoxGearData.empty()) {
        items.skippedLootBoxGear.clear();
        items.Save();
        availableLootBoxGearData = locked;
    }

    lootBoxGearRythm.clear();
    const std::string& rhythm =
        GameDebugger::OverrideText(&GameDebugger::lootBoxGearRythm, GameConfig().offersLootBoxGearRythm);
    for (std::string_view gap : StringExt::Split(rhythm, ';')) {
        if (!gap.empty()) lootBoxGearRythm.emplace_back(gap);
    }

    long long levelIndex = Save::gameData().currentLevel;
    long long at = -1;
    long long gaps = -1;
    int count = static_cast<int>(lootBoxGearRythm.size());
    while (at < levelIndex && count > 0) {
        int index = static_cast<int>(std::min<long long>(gaps + 1, count - 1));
        std::optional<int> gap = ParseWholeNumber(lootBoxGearRythm[static_cast<std::size_t>(index)]);
        if (!gap) break;
        // The last gap repeats for ever: one that does not move on never reaches the level.
        if (index == count - 1 && *gap <= 0) {
            engine::Log::Error("The loot-box gear rhythm's repeating last gap (" + lootBoxGearRythm.back() +
                               ") is not above 0; no loot-box gear is offered");
            return;
        }
        at += *gap;
        ++gaps;
    }
    if (gaps < 0 || at != levelIndex) return;

    int pick = CollectionExt::GetRandomWeightedIndex(availableLootBoxGearData,
                                                     [](const LootBoxGearData& offer) { return offer.w; });
    if (pick < 0) return;
    currentLevelLootBoxGearData = catalogue.Find(availableLootBoxGearData[static_cast<std::size_t>(pick)].i);
}

PatternSpawnPoint Level::GetCurrentSpawnPoint() const {
    int saved = Save::gameData().currentCheckpoint;
    if (saved > 0 && !checkpoints.empty()) {
        int number = std::min(static_cast<int>(checkpoints.size()), saved);
        const Checkpoint* checkpoint = checkpoints[static_cast<std::size_t>(number - 1)].get();
        if (checkpoint && checkpoint->pattern) return checkpoint->pattern->GetSpawnPoint();
    }
    if (data && !data->patterns.empty() && data->patterns.front())
        return data->patterns.front()->GetSpawnPoint();
    return {};
}

void Level::RefreshUpcomingCheckpoints() const {
    const int saved = Save::gameData().currentCheckpoint;
    if (saved < 0) return;
    for (auto it = checkpoints.rbegin(); it != checkpoints.rend(); ++it) {
        Checkpoint* checkpoint = it->get();
        if (!checkpoint) continue;
        const bool upcoming = saved == 0 ? checkpoint->index == 1
                                         : checkpoint->index == saved || checkpoint->index == saved + 1;
        if (upcoming) checkpoint->RefreshItems();
    }
}

}  // namespace game
