#include <algorithm>
#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/platform/clock.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/save/save.hpp"
#include "game/core/save/save_json.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"

namespace game {

namespace {
// Sums in 64 bits, so that a large amount can't wrap the balance around.
int AddClamped(int balance, int amount) {
    std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, Save::GameSaveData::MAX_COUNT));
}

float UpgradeMultiplier(int upgrades, int initial, float increment) {
    float percent = increment * (static_cast<float>(upgrades) - 1.0f) + static_cast<float>(initial);
    return engine::math::RoundToEven(percent) / 100.0f + 1.0f;
}
}  // namespace

void MissionSaveData::Describe(engine::Fields& f) {
    const engine::Fields::Range count{0, Save::GameSaveData::MAX_COUNT};
    f("key", key);
    f("completedAt", completedAt);
    f("progress", progress, count);
    f("totalProgress", totalProgress, count);
    f("confirmedProgress", confirmedProgress, count);
    f("activated", activated);
}

void ActiveMission::Describe(engine::Fields& f) {
    f("key", key);
    f("tier", tier);
}

Save::GameSaveData::GameSaveData() : SaveData("/SaveData.json") {}

void Save::GameSaveData::Describe(engine::Fields& f) {
    const engine::Fields::Range count{0, MAX_COUNT};
    const engine::Fields::Range level{0, MAX_LEVEL};
    f("saveVersion", saveVersion);
    f("showedRateUs", showedRateUs);
    f("money", money, count);
    f("levelMoney", levelMoney, count);
    f("tokens", tokens, count);
    f("currentXp", currentXp, count);
    f("currentRank", currentRank, level);
    f("currentLevel", currentLevel, level);
    f("currentCheckpoint", currentCheckpoint, count);
    f("overallCheckpoint", overallCheckpoint, count);
    f("completedChestGames", completedChestGames, count);
    f("healthUpgrades", healthUpgrades, count);
    f("damageUpgrades", damageUpgrades, count);
    f("luckUpgrades", luckUpgrades, count);
    // -1 before a tier's first mission.
    f("currentMissions", currentMissions, {-1, MAX_COUNT});
    f("missions", missions);
    f("activeMissions", activeMissions);
}

void Save::GameSaveData::Save() {
    saveVersion = GAME_SAVEDATA_SAVE_VERSION;
    SaveData::Save();
}

void Save::GameSaveData::Reset() {
    *this = GameSaveData();
    Save();
}

bool Save::GameSaveData::ApplyDataString(const std::string& dataString, std::string* error) {
    GameSaveData read;
    if (!save_json::Parse(dataString, read, savePath, "GameSaveData", error)) return false;
    *this = std::move(read);
    return true;
}

void Save::GameSaveData::AfterLoad() {
    ProcessVersion(saveVersion, GAME_SAVEDATA_SAVE_VERSION);
    if (currentMissions.size() < static_cast<std::size_t>(MISSION_DIFFICULTY_TIER_COUNT)) {
        currentMissions.resize(MISSION_DIFFICULTY_TIER_COUNT, -1);
        Save();
    }
}

void Save::GameSaveData::AddMoney(int amount) {
    money = AddClamped(money, amount);
    Save();
    EventManager::refreshCurrencyEvent().Invoke();
}

void Save::GameSaveData::AddTokens(int amount) {
    tokens = AddClamped(tokens, amount);
    Save();
    EventManager::refreshTokensEvent().Invoke();
}

bool Save::GameSaveData::CanShowRateUs() const {
    int afterLevel = GameConfig().screenRateUsAfterLvl;
    return !showedRateUs && afterLevel > 0 && currentLevel >= afterLevel;
}

void Save::GameSaveData::AdvanceLevel() {
    currentCheckpoint = 0;
    levelMoney = 0;
    if (currentLevel < MAX_LEVEL) ++currentLevel;
    Save();
}

void Save::GameSaveData::ReduceLevel() {
    if (currentLevel > 0) {
        currentCheckpoint = 0;
        levelMoney = 0;
        --currentLevel;
    }
    Save();
}

void Save::GameSaveData::DropCurrentCheckpoint() {
    overallCheckpoint = std::max(0, overallCheckpoint - currentCheckpoint);
    currentCheckpoint = 0;
    Save();
}

float Save::GameSaveData::GetHealthMultiplier() const {
    const QuorvKitGameConfig& config = GameConfig();
    return UpgradeMultiplier(healthUpgrades, config.upgradesHealthAmountInitial,
                             config.upgradesHealthAmountIncrement);
}

float Save::GameSaveData::GetDamageMultiplier() const {
    const QuorvKitGameConfig& config = GameConfig();
    return UpgradeMultiplier(damageUpgrades, config.upgradesDamageAmountInitial,
                             config.upgradesDamageAmountIncrement);
}

float Save::GameSaveData::GetLuckMultiplier() const {
    const QuorvKitGameConfig& config = GameConfig();
    return UpgradeMultiplier(luckUpgrades, config.upgradesLuckAmountInitial,
                             config.upgradesLuckAmountIncrement);
}

void Save::GameSaveData::IncreaseHealthMultiplier() {
    ++healthUpgrades;
    Save();
}

void Save::GameSaveData::IncreaseDamageMultiplier() {
    ++damageUpgrades;
    Save();
}

void Save::GameSaveData::IncreaseLuckMultiplier() {
    ++luckUpgrades;
    Save();
}

MissionSaveData* Save::GameSaveData::GetMissionSaveData(const std::string& key) {
    auto it = std::find_if(missions.begin(), missions.end(),
                           [&](const MissionSaveData& m) { return m.key == key; });
    return it != missions.end() ? &*it : nullptr;
}

MissionSaveData* Save::GameSaveData::LastMission(const std::string& key) {
    auto it = std::find_if(missions.rbegin(), missions.rend(),
                           [&](const MissionSaveData& m) { return m.key == key; });
    return it != missions.rend() ? &*it : nullptr;
}

void Save::GameSaveData::AddMission(const std::string& key) {
    MissionSaveData mission;
    mission.key = key;
    missions.push_back(std::move(mission));
}

void Save::GameSaveData::ActivateMission(const std::string& key) {
    if (MissionSaveData* mission = LastMission(key)) mission->activated = true;
    Save();
}

void Save::GameSaveData::InitializeMission(const std::string& key) {
    MissionSaveData* mission = LastMission(key);
    if (!mission) return;
    mission->progress = 0;
    mission->confirmedProgress = 0;
    mission->completedAt.clear();
    Save();
}

void Save::GameSaveData::ConfirmMission(const std::string& key, bool completed) {
    MissionSaveData* mission = LastMission(key);
    if (!mission) return;
    mission->confirmedProgress = mission->progress;
    if (completed && mission->completedAt.empty()) {
        mission->completedAt = std::to_string(engine::platform::Clock::Now().ToBinary());
    }
    Save();
}

void Save::GameSaveData::AdvanceMission(const std::string& key, int progress, int totalProgress) {
    if (MissionSaveData* mission = LastMission(key)) {
        mission->progress = progress;
        mission->totalProgress = totalProgress;
    } else {
        MissionSaveData added;
        added.key = key;
        added.progress = progress;
        added.totalProgress = totalProgress;
        missions.push_back(std::move(added));
    }
    Save();
}

}  // namespace game
