// Choosing, loading and generating a level.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_debugger.hpp"
#include "game/core/services/loading_progress.hpp"
#include "game/levels/checkpoints/checkpoint.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "levels_fixture.hpp"

namespace game {
namespace {

using nlohmann::json;

std::vector<std::string> Names(const LevelData& level) {
    std::vector<std::string> names;
    for (const auto& record : level.patternDatas) names.push_back(record->name());
    return names;
}

class LevelLoading : public testing_support::LevelsTest {
  protected:
    void SetUp() override {
        LevelsTest::SetUp();
        AddPattern("TestStart", PatternType::ForwardStart);
        AddPattern("TestF1", PatternType::Forward);
        AddPattern("TestF2", PatternType::Forward);
        AddPattern("TestF3", PatternType::Forward);
        AddPattern("TestEnd", PatternType::ForwardEnd);
        AddPattern("TestBoss", PatternType::Boss);
    }

    void SetTables(const json& manual, const json& progression, const json& random,
                   const std::string& sequences, int unique = 0) {
        SetRemoteValues({{"progressionManualLevels", manual.dump()},
                         {"progressionManualProgression", progression.dump()},
                         {"progressionRandomLevels", random.dump()},
                         {"progressionRandomLevelSequences", sequences},
                         {"progressionRandomLevelUniquePatterns", unique}});
    }
    void SetRandom(const std::string& pool, const std::string& sequences, int unique = 0) {
        SetTables(json::object(), json::object(), {{"randomLevels", {{{"r", 1}, {"p", pool}}}}}, sequences,
                  unique);
    }

    static bool Loaded(const std::string& address) {
        return AssetManager::GetLoadedAsset<engine::Object>(
                   AssetManager::AssetAddressToLocation(address, false)) != nullptr;
    }
};

TEST_F(LevelLoading, TheSourcesInTheirOrder) {
    SetTables({{"manualLevels", {{{"i", "intro"}, {"p", "TestStart;TestEnd"}}}}},
              {{"manualLevelProgression",
                {{{"n", 1}, {"i", "intro"}}, {{"n", 2}, {"i", "intro"}}, {{"n", 3}, {"i", "x"}}}}},
              {{"randomLevels", {{{"r", 1}, {"p", "TestStart;TestF1;TestEnd"}}}}}, "QEW");

    auto manual = LoadLevel(1);
    ASSERT_TRUE(manual);
    EXPECT_EQ(manual->name, "ManualLevel_intro (2)");
    EXPECT_EQ(manual->levelType, LevelType::Manual);
    EXPECT_EQ(Names(*manual), (std::vector<std::string>{"TestStart", "TestEnd"}));
    EXPECT_EQ(manual->patternCount, 2);
    EXPECT_EQ(manual->patternsToSpawn.size(), 2u);

    // A number whose identifier names no manual level, and one beyond the progression.
    for (int index : {2, 4}) {
        auto random = LoadLevel(index);
        ASSERT_TRUE(random) << index;
        EXPECT_EQ(random->levelType, LevelType::Random) << index;
        EXPECT_EQ(random->name, engine::Log::Format("RandomLevel_QEW ({0})", index + 1));
        EXPECT_EQ(Names(*random), (std::vector<std::string>{"TestStart", "TestF1", "TestEnd"}));
    }

    auto* debugger = Create("Debugger")->AddComponent<GameDebugger>();
    debugger->levelString = "TestBoss;TestF2";
    auto designed = LoadLevel(0);
    ASSERT_TRUE(designed);
    EXPECT_EQ(designed->name, "DebugLevel_String (1)");
    EXPECT_EQ(designed->levelType, LevelType::Debug);
    EXPECT_EQ(Names(*designed), (std::vector<std::string>{"TestBoss", "TestF2"}));
}

TEST_F(LevelLoading, TheDesignersTestPatternWinsFiveTimesOver) {
    AddTemplate("TestDebugger", {{"components",
                                  {{{"type", "GameDebugger"},
                                    {"fields", {{"patternData", "TestBoss"}, {"levelString", "TestF1"}}}}}}});
    GameDebugger* debugger = nullptr;
    AssetManager::SpawnAsset<GameDebugger>("TestDebugger", nullptr,
                                           [&](GameDebugger* made) { debugger = made; });
    for (int i = 0; i < 3 && !debugger; ++i) Frames(1);
    ASSERT_TRUE(debugger);

    auto level = LoadLevel(6);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->name, "DebugLevel_TestBoss (7)");
    EXPECT_EQ(Names(*level), std::vector<std::string>(5, "TestBoss"));
    EXPECT_EQ(level->patternsToSpawn.size(), 5u);
}

TEST_F(LevelLoading, NoSourceDeliversNoLevel) {
    SetTables(json::object(), json::object(), {{"randomLevels", {{{"r", 0}, {"p", "TestF1"}}}}}, "E");
    EXPECT_FALSE(LoadLevel(0));
    SetRandom("TestF1", "  ");
    RecreateLevelManager();
    EXPECT_FALSE(LoadLevel(0));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "Cannot spawn random level with empty level sequence (  )"));
}

TEST_F(LevelLoading, RandomLevelsFollowTheirSequence) {
    SetRandom("TestStart;TestF1;TestF2;TestEnd", " QEEW ");
    auto level = LoadLevel(3);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->name, "RandomLevel_QEEW (4)");
    ASSERT_EQ(level->patternDatas.size(), 4u);
    EXPECT_EQ(level->patternDatas[0]->type, PatternType::ForwardStart);
    EXPECT_EQ(level->patternDatas[1]->type, PatternType::Forward);
    EXPECT_EQ(level->patternDatas[2]->type, PatternType::Forward);
    EXPECT_EQ(level->patternDatas[3]->type, PatternType::ForwardEnd);
    // Every chunk has its template; a record drawn twice shares the cached one.
    ASSERT_EQ(level->patternsToSpawn.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(level->patternsToSpawn[i]->data, level->patternDatas[i]);
}

TEST_F(LevelLoading, TheSameIndexGivesTheSameLevel) {
    SetRandom("TestStart;TestF1;TestF2;TestF3;TestEnd;TestBoss", "QEEEEEEEEEWB");
    auto first = LoadLevel(8);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->patternCount, 12);
    std::vector<std::string> names = Names(*first);
    engine::Random::InitState(12345);
    auto second = LoadLevel(8);
    ASSERT_TRUE(second);
    EXPECT_EQ(Names(*second), names);
    std::set<std::string> forwards(names.begin() + 1, names.begin() + 10);
    EXPECT_GT(forwards.size(), 1u);  // the draws differ within the level
}

// What a level seeds repeats whatever the run; the run's own draws go on after it as they
// would have without it, so a run's seed reaches past every level's set-up.
TEST_F(LevelLoading, TheLevelsSeededDrawsLeaveTheRunsGeneratorWhereItWas) {
    SetRandom("TestStart;TestF1;TestF2;TestF3;TestEnd", "QEEEW");
    auto* checkpoint = Create("Checkpoint")->AddComponent<Checkpoint>();
    checkpoint->index = 1;
    const struct {
        const char* name;
        std::function<void()> draw;
    } cases[] = {
        {"a generated level", [&] { EXPECT_TRUE(LoadLevel(8)); }},
        {"the patterns' set-up", [&] { EXPECT_TRUE(SpawnManual("TestStart;TestF1;TestF2;TestEnd")); }},
        {"a checkpoint's cards", [&] { checkpoint->RefreshItems(); }},
    };
    for (const auto& c : cases) {
        engine::Random::InitState(777);
        const engine::Random::State run = engine::Random::state();
        c.draw();
        EXPECT_EQ(engine::Random::state(), run) << c.name;
    }
}

TEST_F(LevelLoading, TheDistinctPatternLimit) {
    struct Case {
        int unique;
        std::size_t distinctForwards;
    };
    for (const Case& c : {Case{1, 1}, Case{3, 3}, Case{0, 3}}) {
        SetRandom("TestF1;TestF2;TestF3", "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEE", c.unique);
        RecreateLevelManager();
        auto level = LoadLevel(0);
        ASSERT_TRUE(level);
        std::vector<std::string> names = Names(*level);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), c.distinctForwards) << c.unique;
    }
}

TEST_F(LevelLoading, LettersWithoutPatternsAreSkippedOrFallBack) {
    SetRandom("TestStart;TestF1;TestEnd", "QBxWR");
    auto level = LoadLevel(0);
    ASSERT_TRUE(level);
    EXPECT_EQ(Names(*level), (std::vector<std::string>{"TestStart", "TestF1", "TestEnd"}));
    EXPECT_TRUE(engine::Log::Contains(
        engine::LogLevel::Error,
        "Pattern with such type not found (Boss), using fallback pattern type (Forward)"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning,
                                      "Pattern letter (x) stands for no pattern type and was skipped"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning,
                                      "Pattern letter (R) stands for no pattern type and was skipped"));

    SetRandom("TestStart", "QH");
    RecreateLevelManager();
    auto start = LoadLevel(0);
    ASSERT_TRUE(start);
    EXPECT_EQ(Names(*start), (std::vector<std::string>{"TestStart"}));
    EXPECT_TRUE(engine::Log::Contains(
        engine::LogLevel::Warning,
        "Pattern letter (H) found no pattern of its type nor of the fallback type and was skipped"));
}

// Two turns to the same side in a row would bring the path back over its own floors.
TEST_F(LevelLoading, AGeneratedPathNeverTurnsBackOnItself) {
    testing_support::PatternShape left;
    left.end = {-10, 0, 10};
    left.endEuler = {0, -90, 0};
    testing_support::PatternShape right = left;
    right.end.x = 10;
    right.endEuler.y = 90;
    AddPattern("TestLeft", PatternType::Forward, left);
    AddPattern("TestRight", PatternType::Forward, right);
    SetRandom("TestStart;TestLeft;TestRight;TestF1;TestEnd", "QEEEEEEEEEEEEEEEEEEEEW");
    int turns = 0;
    for (int index = 0; index < 10; ++index) {
        auto level = LoadLevel(index);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->patternCount, 22) << "every letter has a record that keeps the way";
        float heading = 0.0f;
        for (const std::string& name : Names(*level)) {
            if (name == "TestF1") continue;
            heading += name == "TestLeft" ? -90.0f : name == "TestRight" ? 90.0f : 0.0f;
            turns += name != "TestStart" && name != "TestEnd";
            EXPECT_LE(std::abs(heading), 90.0f) << level->name;
        }
    }
    EXPECT_GT(turns, 20) << "the turns are still drawn";

    // With left turns only, the second one finds nothing to draw.
    SetRandom("TestStart;TestLeft;TestEnd", "QEEW");
    RecreateLevelManager();
    auto level = LoadLevel(0);
    ASSERT_TRUE(level);
    EXPECT_EQ(Names(*level), (std::vector<std::string>{"TestStart", "TestLeft", "TestEnd"}));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning,
                                      "Pattern letter (E) found no pattern that keeps the path from turning "
                                      "back on itself and was skipped"));
}

TEST_F(LevelLoading, TheTemplatesMeasuredForTurnsThatTheLevelLeavesOutAreReleased) {
    SetRandom("TestStart;TestF1;TestF2;TestEnd", "QW");
    auto level = LoadLevel(0);
    ASSERT_TRUE(level);
    EXPECT_TRUE(Loaded("TestStartPattern"));
    EXPECT_TRUE(Loaded("TestEndPattern"));
    EXPECT_FALSE(Loaded("TestF1Pattern"));
    EXPECT_FALSE(Loaded("TestF2Pattern"));
}

TEST_F(LevelLoading, ARecordWithoutATemplateIsLeftOutAndReleased) {
    AddRecord("TestNoTemplate", "PatternData", {{"type", 1}});
    SetTables({{"manualLevels", {{{"i", "m"}, {"p", "TestStart;TestNoTemplate;TestEnd"}}}}},
              {{"manualLevelProgression", {{{"n", 1}, {"i", "m"}}}}}, json::object(), "");
    auto level = LoadLevel(0);
    ASSERT_TRUE(level);
    EXPECT_EQ(Names(*level), (std::vector<std::string>{"TestStart", "TestEnd"}));
    EXPECT_EQ(level->patternCount, 2);
    EXPECT_EQ(level->patternsToSpawn.size(), 2u);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "Pattern data (TestNoTemplate) has no pattern template and was left "
                                      "out of ManualLevel_m (1), which now has 2 "
                                      "patterns"));
    EXPECT_FALSE(Loaded("TestNoTemplate"));
    EXPECT_TRUE(Loaded("TestStart"));
}

TEST_F(LevelLoading, TheLoadingBarMovesOnlyWhenAsked) {
    SetRandom("TestStart;TestF1;TestEnd", "QEW");
    LoadingProgress::Set(0.1f);
    LoadLevel(0, false);
    EXPECT_EQ(LoadingProgress::progress(), 0.1f);
    LoadLevel(0, true);
    EXPECT_NEAR(LoadingProgress::progress(), 0.1f + 0.2f + 0.6f, 1e-5f);
}

TEST_F(LevelLoading, AnotherPoolReleasesWhatItDoesNotList) {
    SetTables(
        json::object(), json::object(),
        {{"randomLevels", {{{"r", 1}, {"p", "TestStart;TestF1"}}, {{"r", 1}, {"p", "TestStart;TestF2"}}}}},
        "QE");
    ASSERT_TRUE(LoadLevel(0));
    ASSERT_TRUE(LoadLevel(2));  // the same pool again
    EXPECT_TRUE(Loaded("TestF1"));
    ASSERT_TRUE(LoadLevel(1));
    EXPECT_FALSE(Loaded("TestF1"));
    EXPECT_TRUE(Loaded("TestStart"));
    EXPECT_TRUE(Loaded("TestF2"));
}

}  // namespace
}  // namespace game
