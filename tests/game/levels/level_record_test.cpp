// The level's own decisions: its enemy group, its loot-box gear and where the player starts.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/levels/checkpoints/checkpoint.hpp"
#include "game/levels/generation/level.hpp"
#include "levels_fixture.hpp"
#include "support/math_expect.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using nlohmann::json;
using testing_support::Must;

constexpr const char* GROUPS = R"({"enemyGroups": {
  "firstEnemyGroups": [{"r": 2, "e": "first0"}, {"r": 3, "e": "first1"}],
  "repeatingEnemyGroups": [{"r": 1, "e": "repeat0"}, {"r": 2, "e": "repeat1"}]}})";

class LevelRecord : public testing_support::LevelsTest {
  protected:
    Level& MakeLevel(int levelIndex) {
        Save::gameData().currentLevel = levelIndex;
        return Must(Create("Level")->AddComponent<Level>());
    }
    // A catalogue of the shipped gear.
    void MakeCatalogue() {
        AddTemplate(
            "TestCatalogue",
            {{"components", {{{"type", "AssetManager"}, {"fields", {{"allGearData", {"Bat", "Pistol"}}}}}}}});
        AssetManager* made = nullptr;
        AssetManager::SpawnAsset<AssetManager>("TestCatalogue", nullptr, [&](AssetManager* m) { made = m; });
        for (int i = 0; i < 5 && !made; ++i) Frames(1);
        Must(made).Initialize();
    }
    void SetOffers(const std::string& rhythm) {
        SetRemoteValues({{"offersLootBoxGear",
                          R"({"offersLootBoxGear": [{"i": "Bat", "w": 1}, {"i": "Pistol", "w": 3}]})"},
                         {"offersLootBoxGearRythm", rhythm}});
    }
};

TEST_F(LevelRecord, EnemyGroupsByLevelNumber) {
    SetRemoteValues({{"enemyGroups", GROUPS}});
    const char* expected[] = {"first0",  "first0",  "first1",  "first1",  "first1", "repeat0",
                              "repeat1", "repeat1", "repeat0", "repeat1", "repeat1"};
    for (int number = 1; number <= 11; ++number)
        EXPECT_EQ(MakeLevel(number - 1).currentlyAvailableEnemies, expected[number - 1]) << number;
}

TEST_F(LevelRecord, EnemyGroupEdgeCases) {
    struct Case {
        const char* text;
        int levelNumber;
        const char* group;
    };
    const Case cases[] = {
        {R"({"enemyGroups": {"firstEnemyGroups": [{"r": 0, "e": "a"}, {"r": 2, "e": "b"}]}})", 1, "b"},
        {R"({"enemyGroups": {"firstEnemyGroups": [{"r": 1, "e": "a"}, {"r": 1, "e": "b"}]}})", 9, "b"},
        {R"({"enemyGroups": {"firstEnemyGroups": [], "repeatingEnemyGroups": [{"r": 2, "e": "r"}]}})", 9,
         "r"},
        {R"({"enemyGroups": {"firstEnemyGroups": [{"r": 1, "e": "a"}],
             "repeatingEnemyGroups": [{"r": 0, "e": "z"}, {"r": -1, "e": "n"}]}})",
         3, ""},
        {"", 4, ""},
    };
    for (const Case& c : cases) {
        SetRemoteValues({{"enemyGroups", c.text}});
        EXPECT_EQ(MakeLevel(c.levelNumber - 1).currentlyAvailableEnemies, c.group) << c.text;
    }
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Error, "The repeating enemy groups never reach level 3"));
}

TEST_F(LevelRecord, LootBoxGearFollowsTheRhythm) {
    MakeCatalogue();
    struct Case {
        const char* rhythm;
        int levelIndex;
        bool offered;
    };
    const Case cases[] = {{"3;5", 2, true},  {"3;5", 7, true},  {"3;5", 12, true}, {"3;5", 3, false},
                          {"0;4", 3, true},  {"0;4", 0, false}, {"0;4", 7, true},  {"", 2, false},
                          {"3;x", 9, false}, {"4;0", 3, true},  {"4;0", 5, false}};
    for (const Case& c : cases) {
        SetOffers(c.rhythm);
        Level& level = MakeLevel(c.levelIndex);
        EXPECT_EQ(level.currentLevelLootBoxGearData != nullptr, c.offered)
            << c.rhythm << " at " << c.levelIndex;
        EXPECT_EQ(level.availableLootBoxGearData.size(), 2u);
    }
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "repeating last gap (0) is not above 0"));
}

TEST_F(LevelRecord, SkippedGearCompetesAgainOnceAllWereSkipped) {
    MakeCatalogue();
    SetOffers("1");
    Save::itemData().skippedLootBoxGear = {"Bat"};
    EXPECT_EQ(Must(MakeLevel(0).currentLevelLootBoxGearData).key, "Pistol");

    Save::itemData().skippedLootBoxGear = {"Bat", "Pistol"};
    Level& level = MakeLevel(0);
    EXPECT_EQ(level.availableLootBoxGearData.size(), 2u);
    EXPECT_TRUE(Save::itemData().skippedLootBoxGear.empty());
    EXPECT_TRUE(level.currentLevelLootBoxGearData);

    Save::itemData().unlockedGear = {"Bat", "Pistol"};
    Level& unlocked = MakeLevel(0);
    EXPECT_FALSE(unlocked.currentLevelLootBoxGearData);
    EXPECT_TRUE(unlocked.lootBoxGearRythm.empty());  // not even read
}

TEST_F(LevelRecord, ThePlayerStartsAtTheSavedCheckpoint) {
    testing_support::PatternShape checkpoint;
    checkpoint.hasCheckpoint = true;
    AddPattern("TestCheckpoint", PatternType::Checkpoint, checkpoint);
    AddPattern("TestStraight", PatternType::Forward);
    auto level = SpawnManual("TestStraight;TestCheckpoint;TestCheckpoint;TestStraight;TestCheckpoint");
    ASSERT_TRUE(level);
    Level& spawned = Must(Must(LevelManager::I).currentLevel.get());
    ASSERT_EQ(spawned.checkpoints.size(), 3u);
    EXPECT_EQ(Must(spawned.checkpoints[2].get()).index, 3);
    Save::gameData().currentCheckpoint = 5;
    PatternSpawnPoint start = spawned.GetCurrentSpawnPoint();
    EXPECT_TRUE(testing_support::Near(start.position, {0, 0, 45}));
    EXPECT_EQ(start.checkpoint, spawned.checkpoints[2].get());

    Save::gameData().currentCheckpoint = 0;
    EXPECT_TRUE(testing_support::Near(spawned.GetCurrentSpawnPoint().position, {0, 0, 0}));
}

}  // namespace
}  // namespace game
