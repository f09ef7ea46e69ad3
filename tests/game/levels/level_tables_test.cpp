// The remote level tables and their lookups.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "game/core/services/game_debugger.hpp"
#include "levels_fixture.hpp"

namespace game {
namespace {

using nlohmann::json;
using ManualLevel = LevelManager::ManualLevel;
using Progression = LevelManager::ManualLevelProgressionData;
using RandomLevel = LevelManager::RandomLevel;

class LevelTables : public testing_support::LevelsTest {
  protected:
    void SetUp() override {
        LevelsTest::SetUp();
        for (const char* name : {"TestA", "TestB", "TestAlpha"}) AddPattern(name, PatternType::Forward);
    }
};

TEST_F(LevelTables, TheTablesComeFromTheOverridesElseTheRemoteKeys) {
    SetRemoteValues({{"progressionManualLevels", R"({"manualLevels": [{"i": "remote", "p": "TestA"}]})"},
                     {"progressionRandomLevels", R"({"randomLevels": [{"r": 2, "p": "TestA;TestB"}]})"},
                     {"progressionRandomLevelSequences", "QEW"},
                     {"progressionRandomLevelUniquePatterns", 3}});
    auto* debugger = Create("Debugger")->AddComponent<GameDebugger>();
    debugger->manualLevelsJSON = R"({"manualLevels": [{"i": "designer", "p": "TestB"}]})";
    debugger->randomLevelUniquePatterns = "x";
    LevelManager& manager = CreateLevelManager();

    ASSERT_TRUE(manager.manualLevels);
    EXPECT_EQ(manager.manualLevels->front().i, "designer");
    EXPECT_FALSE(manager.manualLevelProgression);
    ASSERT_TRUE(manager.randomLevels);
    EXPECT_EQ(manager.randomLevels->front().r, 2);
    EXPECT_EQ(manager.randomLevels->front().p, "TestA;TestB");
    EXPECT_FALSE(manager.patternWeights);
    EXPECT_EQ(manager.randomLevelSequences, "QEW");
    EXPECT_EQ(manager.randomLevelUniquePatterns, 0);  // the override is no number
}

TEST_F(LevelTables, TextsThatGiveNoRecordLeaveTheTableAbsent) {
    for (const char* text : {"", "not json", "[1, 2]", R"({"other": []})", R"({"manualLevels": 5})"})
        EXPECT_FALSE(ManualLevels::Parse(text)) << text;
    auto parsed = ManualLevels::Parse(R"({"manualLevels": [{"i": 7, "p": "TestA"}, 3]})");
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 2u);
    EXPECT_EQ((*parsed)[0].i, "");  // a value of the wrong type keeps the default
    EXPECT_EQ((*parsed)[0].p, "TestA");
}

TEST_F(LevelTables, ManualLevelOfALevelNumber) {
    std::optional<std::vector<ManualLevel>> levels =
        std::vector<ManualLevel>{{"one", "TestA"}, {"two", "TestB"}};
    std::optional<std::vector<Progression>> progression =
        std::vector<Progression>{{1, "two"}, {1, "one"}, {2, "nowhere"}, {3, ""}};
    struct Case {
        int levelIndex;
        const char* expected;  // null for none
    };
    for (const Case& c : {Case{0, "two"}, Case{1, nullptr}, Case{2, nullptr}, Case{3, nullptr}}) {
        const ManualLevel* level = LevelManager::GetManualLevel(c.levelIndex, levels, progression);
        if (c.expected) {
            ASSERT_TRUE(level) << c.levelIndex;
            EXPECT_EQ(level->i, c.expected);
        } else {
            EXPECT_FALSE(level) << c.levelIndex;
        }
    }

    EXPECT_FALSE(LevelManager::GetManualLevel(0, std::nullopt, progression));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Manual Levels data is null"));
    EXPECT_FALSE(LevelManager::GetManualLevel(0, levels, std::nullopt));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Manual Level Progression data is null"));
}

TEST_F(LevelTables, RandomPoolsRepeatInACycleOfTheirShares) {
    std::optional<std::vector<RandomLevel>> pools = std::vector<RandomLevel>{{3, "first"}, {2, "second"}};
    const char* expected[] = {"first", "first", "first", "second", "second", "first", "first"};
    for (int index = 0; index < 7; ++index) {
        const RandomLevel* pool = LevelManager::GetRandomLevel(index, pools);
        ASSERT_TRUE(pool) << index;
        EXPECT_EQ(pool->p, expected[index]) << index;
    }

    std::optional<std::vector<RandomLevel>> zero = std::vector<RandomLevel>{{0, "a"}, {0, "b"}};
    for (int index : {0, 1, 5}) EXPECT_FALSE(LevelManager::GetRandomLevel(index, zero)) << index;
    EXPECT_FALSE(LevelManager::GetRandomLevel(0, std::vector<RandomLevel>{}));
    EXPECT_FALSE(LevelManager::GetRandomLevel(0, std::nullopt));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Random Levels data is null"));
}

TEST_F(LevelTables, AddressesOfTheSources) {
    CreateLevelManager();
    const std::string fallback = "ForwardBasic";
    struct Case {
        const char* name;
        std::vector<std::string> (*parse)(const std::string& p);
        std::string p;
        std::vector<std::string> addresses;
        std::vector<std::string> errors;
    };
    auto manual = [](const std::string& p) { return LevelManager::ParseManualLevel({"m", p}); };
    auto pool = [](const std::string& p) { return LevelManager::ParseRandomLevel({1, p}); };
    auto designer = [](const std::string& p) { return LevelManager::ParseLevelString(p); };
    const Case cases[] = {
        {"manual with an empty piece",
         manual,
         "TestA;;TestB",
         {"TestA", fallback, "TestB"},
         {"Using fallback pattern data (ForwardBasic) as pattern data () was not found"}},
        {"manual with a missing piece",
         manual,
         "TestMissing",
         {fallback},
         {"Invalid asset key specified (TestMissing)",
          "Using fallback pattern data (ForwardBasic) as pattern data (TestMissing) was not found"}},
        {"pool with an empty and a missing piece",
         pool,
         "TestA;;TestMissing",
         {"TestA"},
         {"Invalid asset key specified (TestMissing)", "Pattern data (TestMissing) was not found"}},
        {"pool of missing pieces",
         pool,
         "TestMissing",
         {fallback},
         {"Invalid asset key specified (TestMissing)", "Pattern data (TestMissing) was not found",
          "Using fallback pattern data (ForwardBasic) as no other pattern data was not found"}},
        {"designer string",
         designer,
         "TestA;;TestMissing",
         {"TestA"},
         {"Pattern data () was not found", "Invalid asset key specified (TestMissing)",
          "Pattern data (TestMissing) was not found"}},
    };
    for (const Case& c : cases) {
        engine::Log::Clear();
        EXPECT_EQ(c.parse(c.p), c.addresses) << c.name;
        std::vector<std::string> errors;
        for (const auto& entry : engine::Log::Messages()) {
            if (entry.level == engine::LogLevel::Error) errors.push_back(entry.text);
        }
        EXPECT_EQ(errors, c.errors) << c.name;
    }
}

TEST_F(LevelTables, WeightsAreAtLeastOneAndMatchBySubstring) {
    std::optional<std::vector<LevelManager::PatternWeightData>> weights =
        std::vector<LevelManager::PatternWeightData>{
            {"TestAlpha;TestB", 4.0f}, {"TestC", 0.2f}, {"TestA", 9.0f}};
    struct Case {
        const char* pattern;
        float weight;
    };
    for (const Case& c : {Case{"TestA", 4.0f}, Case{"TestB", 4.0f}, Case{"TestC", 1.0f}, Case{"TestD", 1.0f}})
        EXPECT_EQ(LevelManager::GetPatternWeight(c.pattern, weights), c.weight) << c.pattern;
    EXPECT_EQ(LevelManager::GetPatternWeight("TestA", std::nullopt), 1.0f);
}

TEST_F(LevelTables, SequenceOfALevelIndex) {
    CreateLevelManager();
    struct Case {
        const char* text;
        int levelIndex;
        const char* sequence;
    };
    for (const Case& c : {Case{"QEW;QEEW", 5, "QEEW"}, Case{"QEW;QEEW", 4, "QEW"}, Case{"QEW;", 1, ""},
                          Case{" QE ", 3, " QE "}, Case{"", 2, "QWWWWWR"}})
        EXPECT_EQ(LevelManager::GetRandomLevelSequence(c.levelIndex, c.text), c.sequence) << c.text;
}

TEST_F(LevelTables, UnresolvedPatternsAreListedOnceWithoutLogging) {
    EXPECT_EQ(LevelManager::ValidatePatterns({"TestA", "Gone", "", "Gone", "Lost"}),
              (std::vector<std::string>{"Gone", "Lost"}));
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "Invalid asset key"));
}

}  // namespace
}  // namespace game
