// Spawning a level end to end, and streaming it while the player runs.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_generator.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/presentation/camera/camera_sources.hpp"
#include "game/presentation/camera/static_camera.hpp"
#include "levels_fixture.hpp"
#include "support/math_expect.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using nlohmann::json;
using testing_support::Must;
using testing_support::PatternShape;

constexpr float EPSILON = 1e-4f;

#define EXPECT_VEC3_NEAR(actual, expected, tolerance) \
    EXPECT_TRUE(testing_support::Near((actual), (expected), (tolerance)))

class PatternChain : public testing_support::LevelsTest {
  protected:
    void SetUp() override {
        LevelsTest::SetUp();
        AddPattern("TestStraight", PatternType::Forward);  // 10 m ahead
        PatternShape curve;
        curve.anchors = {{0, 0, 0}, {0, 0, 10}, {10, 0, 20}};
        curve.end = {10, 0, 20};
        curve.endEuler = {0, 90, 0};
        AddPattern("TestCurve", PatternType::Forward, curve);
        PatternShape noEnd;
        noEnd.hasEndPoint = false;
        AddPattern("TestNoEnd", PatternType::Forward, noEnd);
    }

    std::shared_ptr<LevelData> Spawn(const std::string& patterns) { return SpawnManual(patterns); }
    static Pattern& At(const LevelData& level, std::size_t i) { return Must(level.patterns.at(i).get()); }
    template <class T>
    static T& Of(const engine::Ref<T>& ref) {
        return Must(ref.get());
    }
};

TEST_F(PatternChain, PatternsAreSpawnedEndToEnd) {
    auto level = Spawn("TestCurve;TestStraight;TestCurve;TestStraight;TestStraight");
    ASSERT_TRUE(level);
    ASSERT_EQ(level->patterns.size(), 5u);
    EXPECT_VEC3_NEAR(At(*level, 0).transform()->position(), engine::Vector3(0.0f), EPSILON);
    for (std::size_t i = 1; i < 5; ++i) {
        const Pattern& previous = At(*level, i - 1);
        const Pattern& pattern = At(*level, i);
        EXPECT_VEC3_NEAR(pattern.transform()->position(), Of(previous.endPoint).position(), EPSILON);
        EXPECT_NEAR(pattern.pathStartTime, previous.pathEndTime, EPSILON);
        EXPECT_EQ(pattern.previousPattern.get(), &previous);
        EXPECT_EQ(previous.nextPattern.get(), &pattern);
        EXPECT_EQ(pattern.patternIndex, static_cast<int>(i));
    }
    EXPECT_TRUE(At(*level, 0).isFirstPattern);
    EXPECT_TRUE(At(*level, 4).isLastPattern);
    EXPECT_FALSE(At(*level, 2).isLastPattern);
    EXPECT_EQ(Must(LevelManager::I).currentPattern.get(), &At(*level, 0));
    EXPECT_EQ(LevelManager::currentLevelData, level);

    // A straight pattern after a curve measures origin to end, and leaves along the curve's end.
    const Pattern& straight = At(*level, 1);
    EXPECT_TRUE(straight.isStraightPath);
    EXPECT_NEAR(straight.patternLength, 10.0f, EPSILON);
    engine::Vector3 handle =
        Of(straight.path).bezierPath.GetPoint(1) - Of(straight.path).bezierPath.GetPoint(0);
    engine::Vector3 arrival =
        Of(At(*level, 0).path).path().GetDirectionAtTime(1.0f, engine::spline::EndOfPath::Stop);
    EXPECT_VEC3_NEAR(straight.transform()->rotation() * handle, arrival * 1.5f, 1e-3f);
    // After a straight one the handle follows the world's forward axis in the pattern's frame.
    const Pattern& curve = At(*level, 2);
    EXPECT_VEC3_NEAR(curve.transform()->rotation() *
                         (Of(curve.path).bezierPath.GetPoint(1) - Of(curve.path).bezierPath.GetPoint(0)),
                     engine::Vector3(0, 0, 1.5f), 1e-3f);
    EXPECT_FALSE(curve.isStraightPath);
    EXPECT_NEAR(curve.patternLength, Of(curve.path).path().length(), EPSILON);
    EXPECT_NEAR(Of(Must(LevelManager::I).currentLevel).length, At(*level, 4).pathEndTime, EPSILON);
}

TEST_F(PatternChain, AOnePatternLevelAndPatternTimes) {
    auto level = Spawn("TestStraight");
    ASSERT_TRUE(level);
    const Pattern& only = At(*level, 0);
    EXPECT_TRUE(only.isFirstPattern);
    EXPECT_FALSE(only.isLastPattern);
    EXPECT_EQ(only.pathStartTime, 0.0f);
    EXPECT_NEAR(only.pathEndTime, 10.0f, EPSILON);
    EXPECT_NEAR(only.GetPatternTime(only.pathEndTime), 1.0f, EPSILON);
    EXPECT_NEAR(only.GetPatternTime(only.pathStartTime - only.patternLength), -1.0f, EPSILON);
    EXPECT_NEAR(only.GetLevelTime(0.5f), 5.0f, EPSILON);
}

TEST_F(PatternChain, APatternWithoutEndPointIsLeftOut) {
    auto level = Spawn("TestStraight;TestNoEnd;TestCurve");
    ASSERT_TRUE(level);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "contains no EndPoint"));
    ASSERT_EQ(level->patterns.size(), 2u);
    EXPECT_EQ(level->patternCount, 2);
    EXPECT_VEC3_NEAR(At(*level, 1).transform()->position(), engine::Vector3(0, 0, 10), EPSILON);
    EXPECT_TRUE(At(*level, 1).isLastPattern);
    EXPECT_EQ(Must(LevelManager::I).currentPattern.get(), &At(*level, 0));
}

TEST_F(PatternChain, ASavedCheckpointBeyondTheLevelIsRepaired) {
    struct Case {
        int current, overall, overallAfter;
    };
    // A hand-edited checkpoint may exceed every checkpoint reached: the count stops at 0.
    for (const Case& c : {Case{3, 10, 7}, Case{9999, 1, 0}}) {
        SCOPED_TRACE(c.current);
        engine::Log::Clear();
        Save::gameData().currentCheckpoint = c.current;
        Save::gameData().overallCheckpoint = c.overall;
        Spawn("TestStraight");
        EXPECT_EQ(Save::gameData().currentCheckpoint, 0);
        EXPECT_EQ(Save::gameData().overallCheckpoint, c.overallAfter);
        EXPECT_TRUE(engine::Log::Contains(
            engine::LogLevel::Warning, "The saved checkpoint " + std::to_string(c.current) + " is beyond"));
    }
}

TEST_F(PatternChain, TogglingAndDisabling) {
    auto level = Spawn("TestStraight");
    Pattern& pattern = At(*level, 0);
    engine::SceneObject& content = Must(Of(pattern.content).gameObject());
    pattern.Toggle(true);
    EXPECT_TRUE(content.activeSelf());
    pattern.Toggle(false);
    EXPECT_FALSE(content.activeSelf());
    pattern.Disable();
    pattern.Toggle(true, true);
    EXPECT_FALSE(content.activeSelf());
    EXPECT_TRUE(pattern.disabled);
}

TEST_F(PatternChain, TheCurrentPatternMovesAcrossPlanesWithTheChunkAnalytics) {
    auto level = Spawn("TestStraight;TestStraight;TestStraight");
    LevelManager& manager = Must(LevelManager::I);
    auto& sdk = engine_->GetSystem<engine::QuorvKit>();
    auto chunkCalls = [&] {
        std::vector<std::string> names;
        for (const auto& call : sdk.calls().calls()) {
            if (call.name.starts_with("trackChunk")) names.push_back(call.name + call.args.dump());
        }
        return names;
    };
    struct Step {
        float z;
        int current;
    };
    // On the end plane stays; past it moves one; behind the start plane moves back one.
    for (const Step& step :
         {Step{10, 0}, Step{10.1f, 1}, Step{25, 2}, Step{35, 2}, Step{9, 1}, Step{-5, 0}, Step{-20, 0}}) {
        manager.UpdateCurrentPattern({0, 0, step.z});
        EXPECT_EQ(Of(manager.currentPattern).patternIndex, step.current) << step.z;
    }
    EXPECT_EQ(chunkCalls(),
              (std::vector<std::string>{
                  "trackChunkCompleted{}", R"(trackChunkStarted{"name":"TestStraight","number":2})",
                  "trackChunkCompleted{}", R"(trackChunkStarted{"name":"TestStraight","number":3})"}));
}

TEST_F(PatternChain, OnlyPatternsNearThePlayerAreShown) {
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += i ? ";TestStraight" : "TestStraight";
    auto level = Spawn(twelve);
    ASSERT_EQ(level->patterns.size(), 12u);
    LevelManager& manager = Must(LevelManager::I);
    manager.currentPattern = &At(*level, 5);  // 50 to 60 m
    manager.RefreshPatternVisibility(55.0f);
    // Shown: those starting at most 50 ahead (by 105) and those ending more than 20 behind (after 35).
    std::vector<bool> shown;
    for (const auto& pattern : level->patterns) shown.push_back(Must(pattern.get()).isEnabled);
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, true, true, true, true, true, true, true,
                                        false}));
    // Exactly 50 ahead is shown; exactly 20 behind is hidden.
    manager.RefreshPatternVisibility(40.0f);
    EXPECT_TRUE(At(*level, 9).isEnabled);  // starts at 90
    EXPECT_FALSE(At(*level, 10).isEnabled);
    EXPECT_FALSE(At(*level, 1).isEnabled);  // ends at 20
    EXPECT_TRUE(At(*level, 2).isEnabled);
}

TEST_F(PatternChain, PathPositionsAtLevelTimes) {
    auto level = Spawn("TestStraight;TestCurve");
    LevelManager& manager = Must(LevelManager::I);
    const Pattern& curve = At(*level, 1);
    struct Case {
        float time;
        engine::Vector3 position;
    };
    for (const Case& c : {Case{0.0f, {0, 0, 0}}, Case{-3.0f, {0, 0, 0}}, Case{4.0f, {0, 0, 4}},
                          Case{10.0f, {0, 0, 10}}, Case{1000.0f, Of(curve.endPoint).position()}})
        EXPECT_VEC3_NEAR(manager.GetPathPositionAtLevelTime(c.time), c.position, 1e-3f) << c.time;
    engine::Vector3 inside = manager.GetPathPositionAtLevelTime(curve.GetLevelTime(0.5f));
    EXPECT_VEC3_NEAR(inside, Of(curve.path).path().GetPointAtTime(0.5f, engine::spline::EndOfPath::Stop),
                     1e-3f);
    EXPECT_VEC3_NEAR(manager.GetClosestPathPosition({3, 0, 5}), engine::Vector3(0, 0, 5), 1e-3f);
}

TEST_F(PatternChain, TheCamerasReadTheLastPatternsOwnLevelCompleteCameras) {
    auto level = Spawn("TestStraight;TestCurve");
    LevelManager& manager = Must(LevelManager::I);
    EXPECT_EQ(CameraSources::LevelView(), &manager);
    auto* elsewhere = Create("Elsewhere")->AddComponent<StaticCamera>();
    auto* own = Create("Own")->AddComponent<StaticCamera>();
    At(*level, 0).levelCompleteCameras = {elsewhere};
    At(*level, 1).levelCompleteCameras = {own};
    const std::span<const engine::Ref<VirtualCamera>> cameras = manager.LevelCompleteCameras();
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_EQ(cameras[0].get(), own);
    manager.currentLevel = nullptr;
    EXPECT_TRUE(manager.LevelCompleteCameras().empty());

    engine::Destroy(manager.gameObject());
    Frames(1);
    EXPECT_EQ(CameraSources::LevelView(), nullptr);
}

TEST_F(PatternChain, ThePreviousLevelsPatternsAreReleasedOnceTheNextIsUp) {
    auto loaded = [](const std::string& address) {
        return AssetManager::GetLoadedAsset<engine::Object>(
                   AssetManager::AssetAddressToLocation(address, false)) != nullptr;
    };
    auto first = Spawn("TestStraight;TestCurve");
    Must(LevelManager::I).UnloadPreviousLevel();
    EXPECT_TRUE(loaded("TestCurvePattern"));

    auto second = Spawn("TestStraight;TestStraight");
    EXPECT_EQ(LevelManager::previousLevelData, first);
    Must(LevelManager::I).UnloadPreviousLevel();
    EXPECT_FALSE(loaded("TestCurvePattern"));
    EXPECT_FALSE(loaded("TestCurve"));
    EXPECT_TRUE(loaded("TestStraightPattern"));
    EXPECT_TRUE(loaded("TestStraight"));
}

TEST_F(PatternChain, CollectedMoneyRaisesTheCurrencyRefresh) {
    EventManager::Initialize();
    int refreshes = 0;
    EventManager::refreshCurrencyEvent().Add([&] { ++refreshes; });
    LevelManager& manager = CreateLevelManager();
    Save::gameData().levelMoney = 30;
    manager.AddCollectedMoney(0);
    manager.AddCollectedMoney(12);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(manager.GetLevelMoney(), 42);
}

}  // namespace
}  // namespace game
