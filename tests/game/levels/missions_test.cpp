// Missions: drawn per tier from the remote pools, counted, paid once and replaced after
// their cooldown.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/clock.hpp"
#include "game/core/records/mission_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/levels/missions/mission_manager.hpp"
#include "game/pawns/health/fight_facts.hpp"
#include "game/pawns/health/hit_params.hpp"
#include "game/pawns/health/humanoid_enemy_health.hpp"
#include "support/game/services_fixture.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using engine::platform::Clock;
using engine::platform::DateTime;
using nlohmann::json;
using testing_support::Must;

const char* const MISSIONS = R"({"missions": [
  {"k": "coins", "i": "coin", "o": "Collect [X] coins", "g": [3, 30, 90]},
  {"k": "levels", "i": "flag", "o": "Complete [X] levels", "g": [2, 4, 6]},
  {"k": "headshots", "i": "skull", "o": "Make [X] headshots", "g": [5]}]})";
// Easy rotates between two missions; Medium's pool names a mission that does not exist;
// Hard's pool of one never yields a mission.
const char* const TIERS = R"({"missionTiers": [
  {"t": 2, "m": ["coins", "levels"]},
  {"t": 5, "m": ["headshots", "missing", "levels"]},
  {"t": 9, "m": ["levels"]}]})";
const char* const REWARDS = R"({"missionRewards": [{"t": 10, "r": "Ninja"}]})";

json Remote() {
    return {{"missions", MISSIONS},
            {"missionTiers", TIERS},
            {"missionRewards", REWARDS},
            {"missionCooldown", 60.0}};
}

std::vector<std::string> ActiveKeys() {
    std::vector<std::string> keys;
    for (const ActiveMission& m : Save::gameData().activeMissions)
        keys.push_back(m.key + "/" + std::to_string(static_cast<int>(m.tier)));
    return keys;
}

class MissionService : public testing_support::ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        SetRemoteValues(Remote());
    }

    // A service with a progress record for each of coins, levels and headshots, initialised.
    MissionManager& Start() {
        manager_ = Create("Missions")->AddComponent<MissionManager>();
        for (const char* key : {"coins", "levels", "headshots"}) {
            auto record = std::make_shared<MissionData>();
            record->key = key;
            records_[key] = record;
            manager_->missionDatas.emplace_back(record);
        }
        manager_->Initialize();
        return *manager_;
    }

    MissionData& Record(const std::string& key) { return *records_.at(key); }
    static const MissionSaveData& Saved(const std::string& key) {
        return Must(Save::gameData().GetMissionSaveData(key));
    }

    MissionManager* manager_ = nullptr;
    std::map<std::string, std::shared_ptr<MissionData>> records_;
};

TEST_F(MissionService, AMissionIsDrawnCountedPaidOnceAndReplacedWithItsProgressResetAndItsTotalKept) {
    Save::gameData().AdvanceMission("levels", 2, 7);  // progress from an earlier turn of the pool
    MissionManager& missions = Start();
    EXPECT_EQ(ActiveKeys(), (std::vector<std::string>{"coins/0", "headshots/1"}));
    EXPECT_EQ(Save::gameData().currentMissions, (std::vector<int>{0, 0, -1}));
    EXPECT_EQ(Record("levels").progress, 2);

    missions.AdvanceMission("coins", 3);
    EXPECT_EQ(Saved("coins").progress, 0);  // counted in memory until the next checkpoint
    EventManager::checkpointEvent().Invoke();
    EXPECT_EQ(Saved("coins").progress, 3);
    EXPECT_TRUE(missions.MissionGotCompleted());

    missions.ConfirmMission("coins", MissionDifficultyTier::Easy);
    EXPECT_EQ(Save::gameData().tokens, 2);
    EXPECT_FALSE(Saved("coins").completedAt.empty());
    EXPECT_EQ(Saved("coins").confirmedProgress, 3);
    EXPECT_FALSE(missions.MissionGotCompleted());
    missions.ConfirmMission("coins", MissionDifficultyTier::Easy);
    EXPECT_EQ(Save::gameData().tokens, 2);

    missions.ReplaceMission("coins");
    EXPECT_EQ(ActiveKeys(), (std::vector<std::string>{"levels/0", "headshots/1"}));
    EXPECT_EQ(Save::gameData().currentMissions[0], 1);
    EXPECT_EQ(Record("levels").progress, 0);
    EXPECT_EQ(Record("levels").totalProgress, 7);
    EventManager::levelCompletedEvent().Invoke();
    EXPECT_EQ(Saved("levels").progress, 0);
    EXPECT_EQ(Saved("levels").totalProgress, 7);

    // Round the pool again: the paid mission comes back unpaid and from nothing.
    missions.ReplaceMission("levels");
    EXPECT_EQ(ActiveKeys(), (std::vector<std::string>{"coins/0", "headshots/1"}));
    EventManager::checkpointEvent().Invoke();
    EXPECT_EQ(Saved("coins").progress, 0);
    EXPECT_EQ(Saved("coins").totalProgress, 3);
    EXPECT_TRUE(Saved("coins").completedAt.empty());
}

// The kills come as the fight's facts: a humanoid enemy's death counts by the gear in its
// hands (none: "melee") and a killing headshot too; any other pawn's death counts nothing.
TEST_F(MissionService, AHumanoidEnemysDeathFactCountsItsKillAndItsHeadshot) {
    MissionManager& missions = Start();
    auto melee = std::make_shared<MissionData>();
    melee->key = "melee";
    missions.RegisterMission(melee);
    const struct {
        const char* name;
        bool humanoidEnemy;
        bool headshot;
        int melee;
        int headshots;
    } cases[] = {
        {"a humanoid enemy shot in the body", true, false, 1, 0},
        {"a humanoid enemy killed by a headshot", true, true, 1, 1},
        {"another pawn killed by a headshot", false, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        melee->progress = 0;
        Record("headshots").progress = 0;
        engine::SceneObject* victim = Create("Victim");
        PawnHealth* health = c.humanoidEnemy ? victim->AddComponent<HumanoidEnemyHealth>()
                                             : victim->AddComponent<HumanoidHealth>();
        health->diedFromHeadshot = c.headshot;
        const HitParams hit;
        EventManager::Fight().OnPawnKilled.Invoke(PawnKilledFact{*health, hit, DeathType::Regular});
        EXPECT_EQ(melee->progress, c.melee);
        EXPECT_EQ(Record("headshots").progress, c.headshots);
    }
}

TEST_F(MissionService, APoolSkipsMissingMissionsAndNeverRetakesTheCurrentPosition) {
    MissionManager& missions = Start();
    missions.ReplaceMission("headshots");
    EXPECT_TRUE(engine::Log::Contains("Mission not found missing"));
    EXPECT_EQ(ActiveKeys(), (std::vector<std::string>{"coins/0", "levels/1"}));
    EXPECT_EQ(Save::gameData().currentMissions, (std::vector<int>{0, 2, -1}));
}

TEST_F(MissionService, AGoalIndexBeyondTheGoalListIsAMissingGoal) {
    MissionManager& missions = Start();
    Save::gameData().AdvanceMission("headshots", 50, 50);  // Medium, whose goal list has only Easy's entry
    EXPECT_FALSE(missions.MissionGotCompleted());
    missions.ConfirmMission("headshots", MissionDifficultyTier::Medium);
    EXPECT_EQ(Save::gameData().tokens, 0);
    EXPECT_TRUE(Saved("headshots").completedAt.empty());
    EXPECT_EQ(Saved("headshots").confirmedProgress, 50);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning,
                                      "Mission goal not found in remotes (headshots, Medium)"));
}

TEST_F(MissionService, TheCooldownRunsFromTheCompletion) {
    Clock::SetUtcOffsetSeconds(2 * 3600);
    const DateTime completion{DateTime::UNIX_EPOCH_TICKS + 1'700'000'000LL * DateTime::TICKS_PER_SECOND};
    Clock::SetUtcNow(completion);
    MissionManager& missions = Start();
    EXPECT_FALSE(missions.CooldownSecondsLeft("coins"));  // not completed yet
    Save::gameData().AdvanceMission("coins", 3, 3);
    missions.ConfirmMission("coins", MissionDifficultyTier::Easy);

    struct Case {
        double secondsLater;
        double left;
    };
    for (const Case& c : {Case{0, 3600}, Case{59 * 60 + 30, 30}, Case{2 * 3600, -3600}}) {
        DateTime now = completion;
        now.ticks += static_cast<std::int64_t>(c.secondsLater) * DateTime::TICKS_PER_SECOND;
        Clock::SetUtcNow(now);
        std::optional<double> left = missions.CooldownSecondsLeft("coins");
        ASSERT_TRUE(left) << c.secondsLater;
        EXPECT_NEAR(*left, c.left, 1e-6) << c.secondsLater;
    }

    Save::gameData().GetMissionSaveData("coins")->completedAt = "soon";
    EXPECT_EQ(missions.CooldownSecondsLeft("coins"), std::optional<double>(0.0));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "can't be read (soon)"));
}

TEST_F(MissionService, MissionsAreEnabledFromTheRemoteLevelNumber) {
    SetRemoteValues([] {
        json remote = Remote();
        remote["progressionEnableMissionsFrom"] = 3;
        return remote;
    }());
    MissionManager& missions = Start();
    for (int levelIndex : {0, 1, 2, 5}) {
        Save::gameData().currentLevel = levelIndex;
        missions.Initialize();
        EXPECT_EQ(missions.missionsEnabled, levelIndex >= 2) << levelIndex;
    }
}

TEST_F(MissionService, RewardsTierPaymentsAndIcons) {
    MissionManager& missions = Start();
    EXPECT_EQ(missions.GetTierReward(MissionDifficultyTier::Medium), 5);
    EXPECT_EQ(Must(missions.GetCurretMissionReward()).r, "Ninja");
    Save::itemData().UnlockSkin("Ninja");
    EXPECT_FALSE(missions.GetCurretMissionReward());
    EXPECT_TRUE(engine::Log::Contains("No mission reward available"));

    EXPECT_FALSE(missions.GetMissionIcon("coin"));
    EXPECT_TRUE(engine::Log::Contains("Missions icons not found"));
    missions.missionIcons = {{"mystery", {}}, {"coin", {}}};
    missions.GetMissionIcon("flag");
    EXPECT_TRUE(engine::Log::Contains("Mission icon not found (flag), using fallback (mystery)"));
}

// Every card of every scene load asks for its icon: a miss is told once a run.
TEST_F(MissionService, EachMissingIconIsLoggedOnceARun) {
    MissionManager& missions = Start();
    const auto told = [](const std::string& text) {
        const auto& log = engine::Log::Messages();
        return std::count_if(log.begin(), log.end(), [&](const engine::LogEntry& entry) {
            return entry.text.find(text) != std::string::npos;
        });
    };
    for (int card = 0; card < 3; ++card) missions.GetMissionIcon("coins");
    EXPECT_EQ(told("Missions icons not found"), 1);
    missions.missionIcons = {{"mystery", {}}};
    for (int card = 0; card < 3; ++card) {
        missions.GetMissionIcon("coins");
        missions.GetMissionIcon("levels");
        missions.GetMissionIcon("mystery");
    }
    EXPECT_EQ(told("Mission icon not found (coins)"), 1);
    EXPECT_EQ(told("Mission icon not found (levels)"), 1);
    EXPECT_EQ(told("Mission icon not found (mystery)"), 0);
}

// A missing or unreadable text gives no active missions, logged with its key.
struct TextCase {
    const char* name;
    const char* key;
    const char* text;
    const char* logged;
};

class MissionTexts : public MissionService, public ::testing::WithParamInterface<TextCase> {};

TEST_P(MissionTexts, GiveNoActiveMissions) {
    const TextCase& c = GetParam();
    json remote = Remote();
    remote[c.key] = c.text;
    SetRemoteValues(remote);
    MissionManager& missions = Start();
    EXPECT_TRUE(Save::gameData().activeMissions.empty());
    EXPECT_FALSE(missions.MissionGotCompleted());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, c.logged)) << c.logged;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MissionTexts,
    ::testing::Values(TextCase{"MissionsMissing", "missions", "", "The remote text missions is missing"},
                      TextCase{"MissionsNotJson", "missions", "{missions",
                               "The remote text missions holds no list"},
                      TextCase{"TiersMissing", "missionTiers", "", "The remote text missionTiers is missing"},
                      TextCase{"TiersNoList", "missionTiers", R"({"missionTiers": 5})",
                               "The remote text missionTiers holds no list"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(MissionService, MissingTiersPayOneToken) {
    SetRemoteValues({{"missions", MISSIONS}});
    MissionManager& missions = Start();
    EXPECT_EQ(missions.GetTierReward(MissionDifficultyTier::Easy), 1);
    EXPECT_TRUE(engine::Log::Contains("Tiers not found"));
}

}  // namespace
}  // namespace game
