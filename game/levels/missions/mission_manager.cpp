/*
 * Keeps missions active per difficulty tier, counts game events towards them and settles them
 * against their goals. Initialize sets up the progress records and parses the remote lists before
 * it fills the free tiers, since filling needs both. Kills and zipline grabs raise counters held
 * in memory by the records, which write them out on the checkpoint and level-completed events.
 * Completion, confirmation and cooldown are judged from the save data, not from those counters.
 * Missing remote data is logged and treated as absent.
 */
#include "game/levels/missions/mission_manager.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <set>
#include <string>

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/core/static_resets.hpp"
#include "engine/platform/clock.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/ui/sprite.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/game_debugger.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/health/fight_facts.hpp"
#include "game/pawns/health/humanoid_enemy_health.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MISSION_MANAGER_REGISTERED =
    engine::ComponentTypes::Register<MissionManager>("MissionManager");

// LoadActiveMissions grows the saved positions to this length and indexes them by tier value, so
// the value of each tier listed must stay below the count.
constexpr std::array<MissionDifficultyTier, MISSION_DIFFICULTY_TIER_COUNT> ALL_TIERS = {
    MissionDifficultyTier::Easy, MissionDifficultyTier::Medium, MissionDifficultyTier::Hard};
constexpr double SECONDS_PER_MINUTE = 60.0;

// A missing icon is a content fault that every card of every scene load would repeat: each
// one is told once a run.
std::set<std::string>& ToldMissingIcons() {
    static std::set<std::string> told;
    return told;
}
// Emptying the set on a static reset lets the same icon warnings be told again afterwards.
[[maybe_unused]] const bool MISSING_ICONS_RESET_REGISTERED =
    engine::StaticResets::Add("MissionManager icons", [] { ToldMissingIcons().clear(); });

void WarnMissingIconOnce(const std::string& text, const engine::Object* context) {
    // The whole message is the key: insert reports true only for a text not yet in the set, so
    // different icon keys each get their own warning.
    if (ToldMissingIcons().insert(text).second) engine::Log::Warning(text, context);
}

std::string TierName(MissionDifficultyTier tier) {
    switch (tier) {
        case MissionDifficultyTier::Easy:
            return "Easy";
        case MissionDifficultyTier::Medium:
            return "Medium";
        case MissionDifficultyTier::Hard:
            return "Hard";
    }
    // Reached only by a value outside the three enumerators, which is then shown as its number.
    return std::to_string(static_cast<int>(tier));
}

// A missing or unreadable text leaves its list absent, which means no active missions; it
// is logged with the key so that a broken remote value is found.
template <class T>
std::optional<std::vector<T>> ParseMissionText(const std::string& text, const char* key) {
    if (text.empty()) {
        engine::Log::Warning(std::string("The remote text ") + key + " is missing: no missions come from it");
        return std::nullopt;
    }
    std::optional<std::vector<T>> parsed = T::ParseList(text);
    if (!parsed)
        engine::Log::Warning(std::string("The remote text ") + key +
                             " holds no list: no missions come from it");
    return parsed;
}

// The pool position after `position` by `step`, for any saved position.
std::size_t PoolIndex(int position, std::size_t step, std::size_t poolSize) {
    // Signed 64-bit values hold the sum of any int position and the step without overflow and let
    // a negative position through. The pool size must not be zero, as it is the divisor.
    const auto size = static_cast<std::int64_t>(poolSize);
    // The remainder takes the sign of the sum, hence the correction below. With a pool of 3,
    // position -1 and step 1 give 0, position 4 and step 2 give 0, and position -5 and step 1 give
    // -1, which becomes 2.
    const std::int64_t index = (static_cast<std::int64_t>(position) + static_cast<std::int64_t>(step)) % size;
    return static_cast<std::size_t>(index < 0 ? index + size : index);
}
}  // namespace

void MissionManager::MissionIcon::Describe(engine::Fields& f) {
    f("key", key);
    f("icon", icon);
}

void MissionManager::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("missionDatas", missionDatas);
    f("missionIcons", missionIcons);
}

void MissionManager::Awake() {
    // An object that does not become the instance must leave before subscribing, or it would
    // handle the same kills and grabs as well.
    if (!TakeInstance()) return;
    EventManager::Fight().OnPawnKilled.Add(this, &MissionManager::OnPawnKilled);
    EventManager::Traversal().OnZiplineGrabbed.Add(this, &MissionManager::OnZiplineGrabbed);
}

void MissionManager::OnPawnKilled(const PawnKilledFact& fact) {
    // The cast gives null for any other kind of health, so only humanoid enemies count towards
    // missions.
    if (!dynamic_cast<const HumanoidEnemyHealth*>(&fact.health)) return;
    const Pawn* victim = fact.health.pawn.get();
    const PawnInventory* inventory = victim ? victim->inventory.get() : nullptr;
    // One kill counts for exactly one of the three kinds. The shield is asked first, so a victim
    // holding both a shield and a ranged weapon is "shielded"; a victim without a pawn or
    // inventory falls through to "melee".
    if (inventory && inventory->HeldGearData<ShieldData>()) {
        AdvanceMission("shielded", 1);
    } else if (inventory && inventory->HeldGearData<RangedWeaponData>()) {
        AdvanceMission("ranged", 1);
    } else {
        AdvanceMission("melee", 1);
    }
    // Comes on top of the kind: a headshot on a shield bearer raises both "shielded" and
    // "headshots".
    if (fact.health.diedFromHeadshot) AdvanceMission("headshots", 1);
}

void MissionManager::OnZiplineGrabbed(const ZiplineGrabbedFact&) {
    AdvanceMission("ziplines", 1);
}

void MissionManager::Initialize() {
    // The saved level is an index and the setting a level number: with a setting of 3, index 2
    // gives 3 >= 3 and missions are on. The flag does not stop the steps below, so missions are
    // loaded either way.
    missionsEnabled = Save::gameData().currentLevel + 1 >= GameConfig().progressionEnableMissionsFrom;
    SetupMissions();
    ParseMissions();
    LoadActiveMissions();
}

void MissionManager::SetupMissions() {
    for (const engine::AssetRef<MissionData>& data : missionDatas) {
        if (!data) {
            engine::Log::Warning(
                "A mission record of " + gameObject()->name() + " is missing (" + data.address() + ")", this);
            continue;
        }
        if (allMissionDatas.contains(data->key))
            engine::Log::Warning("Two mission records have the key " + data->key + "; the later one counts",
                                 this);
        RegisterMission(data.shared());
    }
    // Runs over the map instead of the list, so of two records with one key only the later loads
    // its progress and is subscribed here.
    for (auto& [key, data] : allMissionDatas) {
        data->LoadProgress();
        // Removed first, so that a second set-up in one scene load writes each record once.
        EventManager::checkpointEvent().Remove(data.get(), &MissionData::SaveProgress);
        EventManager::levelCompletedEvent().Remove(data.get(), &MissionData::SaveProgress);
        EventManager::checkpointEvent().Add(data.get(), &MissionData::SaveProgress);
        EventManager::levelCompletedEvent().Add(data.get(), &MissionData::SaveProgress);
    }
}

// Each list stands alone, so one broken text leaves the other two usable. The lists are replaced
// whole, which ends the life of pointers handed out earlier by GetMission and
// GetCurretMissionReward.
void MissionManager::ParseMissions() {
    const QuorvKitGameConfig& config = GameConfig();
    missions = ParseMissionText<Mission>(
        GameDebugger::OverrideText(&GameDebugger::missionsJSON, config.missions), "missions");
    missionTiers = ParseMissionText<MissionTier>(
        GameDebugger::OverrideText(&GameDebugger::missionTiersJSON, config.missionTiers), "missionTiers");
    missionRewards = ParseMissionText<MissionReward>(
        GameDebugger::OverrideText(&GameDebugger::missionRewardsJSON, config.missionRewards),
        "missionRewards");
}

void MissionManager::LoadActiveMissions() {
    Save::GameSaveData& game = Save::gameData();
    // The list only grows, so saved positions survive. A new position is -1, from which step 1
    // leads to pool index 0.
    if (game.currentMissions.size() < ALL_TIERS.size()) game.currentMissions.resize(ALL_TIERS.size(), -1);

    for (MissionDifficultyTier tier : ALL_TIERS) {
        // A tier that still has a mission keeps it and its pool position, so repeated calls do not
        // change a running mission.
        const bool active = std::any_of(game.activeMissions.begin(), game.activeMissions.end(),
                                        [&](const ActiveMission& m) { return m.tier == tier; });
        if (active) continue;
        const auto tierIndex = static_cast<std::size_t>(tier);
        if (!missionTiers || tierIndex >= missionTiers->size()) {
            engine::Log::Warning(engine::Log::Format("Tier not found in remotes ({0})", TierName(tier)),
                                 this);
            continue;
        }
        const std::vector<std::string>& pool = (*missionTiers)[tierIndex].m;
        int& position = game.currentMissions[tierIndex];
        for (std::size_t step = 1; step < pool.size(); ++step) {
            const std::string& key = pool[PoolIndex(position, step, pool.size())];
            const Mission* mission = GetMission(key);
            if (!mission) {
                engine::Log::Warning("Mission not found " + key, this);
                continue;
            }
            game.activeMissions.push_back({mission->k, tier});
            // The position moves past the keys that were not found as well, and it is not wrapped
            // here: in a pool of 3, position 2 with step 1 is stored as 3, which PoolIndex later
            // treats as 0.
            position += static_cast<int>(step);
            game.InitializeMission(mission->k);
            // The counter in memory starts again too, or the next checkpoint would write the
            // old progress back; the total is kept, as the save keeps it.
            if (auto data = allMissionDatas.find(mission->k); data != allMissionDatas.end())
                data->second->progress = 0;
            break;
        }
    }
    // A refilled tier was appended at the end; sorting restores the order by tier value, and
    // stability keeps entries of the same tier in their old order.
    std::stable_sort(game.activeMissions.begin(), game.activeMissions.end(),
                     [](const ActiveMission& a, const ActiveMission& b) { return a.tier < b.tier; });
    // Stores the new missions together with the moved pool positions, so that both are kept in
    // step.
    game.Save();
}

void MissionManager::RegisterMission(std::shared_ptr<MissionData> mission) {
    if (!mission) return;
    const std::string key = mission->key;
    // Replaces a record already held under the key, which is how the later of two duplicates wins.
    allMissionDatas[key] = std::move(mission);
}

// Counts whether or not the mission is active. That does no harm to a later draw, because
// LoadActiveMissions sets the record's counter to 0 when it picks the mission.
void MissionManager::AdvanceMission(const std::string& key, int amount) {
    auto it = allMissionDatas.find(key);
    if (it == allMissionDatas.end()) {
        engine::Log::Info("Mission not found (" + key + ")");
        return;
    }
    it->second->AdvanceProgress(amount);
}

// The result points into the parsed list: the caller must not keep it across another
// ParseMissions, and must expect null for a key that the remotes lack.
const Mission* MissionManager::GetMission(const std::string& key) const {
    if (!missions || missions->empty()) {
        engine::Log::Warning("Missions not found", this);
        return nullptr;
    }
    auto it = std::find_if(missions->begin(), missions->end(), [&](const Mission& m) { return m.k == key; });
    if (it == missions->end()) {
        engine::Log::Warning("Mission not found in remotes (" + key + ")", this);
        return nullptr;
    }
    return &*it;
}

// None means that no progress is enough, so callers must test the goal before comparing with it.
std::optional<int> MissionManager::GoalOf(const Mission& mission, MissionDifficultyTier tier) {
    std::optional<int> goal = mission.Goal(tier);
    if (!goal) {
        engine::Log::Warning(
            engine::Log::Format("Mission goal not found in remotes ({0}, {1}): it can't be completed",
                                mission.k, TierName(tier)));
    }
    return goal;
}

void MissionManager::ConfirmMission(const std::string& key, MissionDifficultyTier tier) {
    Save::GameSaveData& game = Save::gameData();
    bool completed = false;
    if (const Mission* mission = GetMission(key)) {
        const MissionSaveData* saved = game.GetMissionSaveData(key);
        const std::optional<int> goal = GoalOf(*mission, tier);
        // An entry that already has a completion time fails this test, so confirming it again pays
        // no tokens. Reaching the goal exactly is enough: 10 of 10 completes.
        completed = saved && goal && saved->completedAt.empty() && saved->progress >= *goal;
    }
    if (completed) game.AddTokens(GetTierReward(tier));
    // Called for an unfinished or unknown mission too, with false; the result was worked out
    // beforehand from the state that this call may change.
    game.ConfirmMission(key, completed);
}

// Without a usable tier entry the reward falls back to 1, so a completed mission still pays
// something when the remote list is absent.
int MissionManager::GetTierReward(MissionDifficultyTier tier) const {
    if (!missionTiers || missionTiers->empty()) {
        engine::Log::Warning("Tiers not found", this);
        return 1;
    }
    const auto index = static_cast<std::size_t>(tier);
    if (index >= missionTiers->size()) {
        engine::Log::Warning(engine::Log::Format("Tier not found in remotes ({0})", TierName(tier)), this);
        return 1;
    }
    return (*missionTiers)[index].t;
}

const MissionReward* MissionManager::GetCurretMissionReward() const {
    if (missionRewards) {
        const Save::ItemSaveData& items = Save::itemData();
        // The list order is the order of rewards: the first one whose skin is still locked is
        // returned, and null once all are unlocked.
        for (const MissionReward& reward : *missionRewards) {
            if (!items.IsSkinUnlocked(reward.r)) return &reward;
        }
    }
    engine::Log::Info("No mission reward available");
    return nullptr;
}

engine::Sprite* MissionManager::GetMissionIcon(const std::string& iconKey) const {
    if (missionIcons.empty()) {
        WarnMissingIconOnce("Missions icons not found", this);
        return nullptr;
    }
    auto it = std::find_if(missionIcons.begin(), missionIcons.end(),
                           [&](const MissionIcon& icon) { return icon.key == iconKey; });
    if (it != missionIcons.end()) return it->icon.get();
    WarnMissingIconOnce(
        "Mission icon not found (" + iconKey + "), using fallback (" + missionIcons.front().key + ")", this);
    // An unknown key shows the first icon of the list, so that order matters. The pointer can
    // still be null when that entry has no sprite.
    return missionIcons.front().icon.get();
}

bool MissionManager::MissionGotCompleted() const {
    Save::GameSaveData& game = Save::gameData();
    for (const ActiveMission& active : game.activeMissions) {
        const Mission* mission = GetMission(active.key);
        const MissionSaveData* saved = game.GetMissionSaveData(active.key);
        // The same conditions as in ConfirmMission, so a mission reported here is one that would
        // pay out; one with a completion time is passed over.
        if (!mission || !saved || !saved->completedAt.empty()) continue;
        const std::optional<int> goal = GoalOf(*mission, active.tier);
        if (goal && saved->progress >= *goal) return true;
    }
    return false;
}

// None means the mission has no completion time, whereas zero or a negative number means that its
// cooldown is over; callers must tell these apart.
std::optional<double> MissionManager::CooldownSecondsLeft(const std::string& key) const {
    const MissionSaveData* saved = Save::gameData().GetMissionSaveData(key);
    if (!saved || saved->completedAt.empty()) return std::nullopt;
    const std::string& text = saved->completedAt;
    std::int64_t binary = 0;
    // from_chars does not throw and stops at the first character that does not fit, so "12x"
    // yields 12 without an error. Comparing the end pointer as well rejects such a text.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Warning("The completion time of the mission " + key + " can't be read (" + text +
                                 "); its cooldown counts as over",
                             this);
        return 0.0;
    }
    const double elapsed =
        engine::platform::Clock::Now().SecondsSince(engine::platform::DateTime::FromBinary(binary));
    // The setting is in minutes: 30 with 600 seconds elapsed leaves 1800 - 600 = 1200, and with
    // 2000 elapsed the result is -200, as it is not clamped.
    return static_cast<double>(GameConfig().missionCooldown) * SECONDS_PER_MINUTE - elapsed;
}

void MissionManager::ReplaceMission(const std::string& key) {
    // The entry must go first, since LoadActiveMissions draws only for tiers without an active
    // mission; the call also fills any other free tier and saves.
    std::erase_if(Save::gameData().activeMissions, [&](const ActiveMission& m) { return m.key == key; });
    LoadActiveMissions();
}

}  // namespace game
