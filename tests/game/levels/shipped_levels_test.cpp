// The shipped tuning and patterns, and the content check's level rules.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/assets/content_catalogue.hpp"
#include "engine/core/log.hpp"
#include "game/core/save/save.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_content_check.hpp"
#include "game/levels/generation/level_generator.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/levels/spawners/pawn_spawner.hpp"
#include "game/levels/spawners/vehicle_spawner.hpp"
#include "game/presentation/camera/virtual_camera.hpp"
#include "levels_fixture.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using nlohmann::json;
using testing_support::Must;

std::vector<std::string> Texts(const engine::ContentProblems& problems) {
    std::vector<std::string> texts;
    for (const auto& problem : problems.all()) texts.push_back(problem.Text());
    return texts;
}

class ShippedLevels : public testing_support::LevelsTest {
  protected:
    json ShippedTuning() const {
        std::ifstream in(engine::ContentDirectory() / SHIPPED_TUNING_FILE);
        std::stringstream text;
        text << in.rdbuf();
        return json::parse(text.str());
    }
};

TEST_F(ShippedLevels, EveryLevelUpToThirtyIsBuiltFromExistingPatterns) {
    SetRemoteValues(ShippedTuning());
    for (int index = 0; index < 30; ++index) {
        engine::Log::Clear();
        RecreateLevelManager();
        auto level = LoadAndSpawn(index);
        ASSERT_TRUE(level) << "level " << index + 1;
        EXPECT_GT(level->patternCount, 2) << level->name;
        EXPECT_EQ(level->patternsToSpawn.size(), level->patternDatas.size()) << level->name;
        EXPECT_EQ(static_cast<int>(level->patterns.size()), level->patternCount) << level->name;
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u) << level->name;
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0u) << level->name;
        EXPECT_EQ(level->levelType, index < 6 ? LevelType::Manual : LevelType::Random) << level->name;
    }
}

TEST_F(ShippedLevels, EveryLevelEndsInAPatternWhoseCamerasWatchTheLevelEnd) {
    SetRemoteValues(ShippedTuning());
    for (int index = 0; index < 30; ++index) {
        RecreateLevelManager();
        auto level = LoadAndSpawn(index);
        ASSERT_TRUE(level && !level->patterns.empty()) << "level " << index + 1;
        Pattern& last = Must(level->patterns.back().get());
        SCOPED_TRACE(level->name);
        engine::Transform& stop = Must(Must(Must(last.gameObject()).FindDeep("LevelEndTrigger")).transform());
        ASSERT_FALSE(last.levelCompleteCameras.empty());
        for (const engine::Ref<VirtualCamera>& camera : last.levelCompleteCameras) {
            engine::Transform& view = Must(Must(camera.get()).transform());
            engine::Vector3 toStop = engine::math::Normalize(stop.position() - view.position());
            EXPECT_GT(glm::dot(view.forward(), toStop), 0.95f);
        }
    }
}

// A spawner whose pawns the level's enemy group leaves out spawns nothing (a hold-ground
// fight would never end).
TEST_F(ShippedLevels, EverySpawnerOfTheFirstThirtyLevelsHasAPawnItsLevelAllows) {
    SetRemoteValues(ShippedTuning());
    for (int index = 0; index < 30; ++index) {
        Save::gameData().currentLevel = index;  // the level picks its group by the saved level
        RecreateLevelManager();
        auto data = LoadAndSpawn(index);
        ASSERT_TRUE(data) << "level " << index + 1;
        const Level& level = Must(Must(LevelManager::I).currentLevel.get());
        for (const engine::Ref<Pattern>& pattern : data->patterns) {
            engine::SceneObject& placed = Must(Must(pattern.get()).gameObject());
            for (PawnSpawner* spawner : placed.GetComponentsInChildren<PawnSpawner>(true)) {
                EXPECT_TRUE(spawner->ChooseRecord(level.currentlyAvailableEnemies))
                    << data->name << ": " << spawner->gameObject()->name() << " in "
                    << pattern->gameObject()->name() << " with " << level.currentlyAvailableEnemies;
            }
            // The riders a vehicle spawner hands its vehicles' onboard spawners.
            for (const VehicleSpawner* spawner : placed.GetComponentsInChildren<VehicleSpawner>(true)) {
                for (const VehicleSpawner::PawnSpawnData& entry : spawner->pawnSpawns) {
                    const PawnDataBase* record = entry.data.get();
                    EXPECT_TRUE(record && NamesRecord(level.currentlyAvailableEnemies, record->name()))
                        << data->name << ": " << spawner->gameObject()->name() << " with "
                        << level.currentlyAvailableEnemies;
                }
            }
        }
    }
}

TEST_F(ShippedLevels, TheShippedTuningPassesTheLevelChecks) {
    engine::ContentCatalogue catalogue;
    engine::RemoteConfig tuning;
    ASSERT_TRUE(tuning.LoadFile(catalogue.directory() / SHIPPED_TUNING_FILE));
    engine::ContentProblems problems;
    CheckPatternTemplates(catalogue, problems);
    CheckLevelTuning(catalogue, tuning, SHIPPED_TUNING_FILE, problems);
    EXPECT_EQ(Texts(problems), std::vector<std::string>{});
}

TEST_F(ShippedLevels, TheLevelChecksReportWhatLoadingCannotUse) {
    engine::ContentCatalogue catalogue(dataDir_);
    auto record = [&](const std::string& address, const json& document) {
        catalogue.AddMemory(address, "Record", document.dump());
    };
    record("TestStart", {{"type", "PatternData"}, {"fields", {{"type", 0}}}});
    record("TestEnd", {{"type", "PatternData"}, {"fields", {{"type", 2}}}});
    record("TestCity", {{"type", "EnvironmentData"}, {"fields", {{"key", "City"}}}});
    catalogue.AddMemory("TestStartPattern", "Template", PatternTemplate({}).dump());
    testing_support::PatternShape noEnd;
    noEnd.hasEndPoint = false;
    catalogue.AddMemory("TestEndPattern", "Template", PatternTemplate(noEnd).dump());

    engine::RemoteConfig tuning;
    ASSERT_TRUE(tuning.LoadText(json{
        {"progressionRandomLevels", R"({"randomLevels": [{"r": 1, "p": "TestStart;TestEnd"}]})"},
        {"progressionRandomLevelSequences", "QEW;Qz"},
        {"enemyGroups", R"({"enemyGroups": {"firstEnemyGroups": [{"r": 1, "e": "Grunt;GruntBoss"}]}})"},
        {"environmentSequence", R"({"environmentSequence": [{"l": 1, "k": "City"}, {"l": 1, "k": "Moon"}]})"},
    }
                                    .dump()));
    engine::ContentProblems problems;
    CheckPatternTemplates(catalogue, problems);
    CheckLevelTuning(catalogue, tuning, "tuning.json", problems);
    EXPECT_EQ(Texts(problems),
              (std::vector<std::string>{
                  "memory:TestEndPattern: endPoint: a pattern template needs an end point where the next one "
                  "begins",
                  "tuning.json: the fallback pattern ForwardBasic does not exist",
                  "tuning.json: randomLevels[0]: the pool has no Forward pattern for the letter E of the "
                  "sequence QEW",
                  "tuning.json: progressionRandomLevelSequences: the sequence Qz uses the letter z, which "
                  "stands for "
                  "no pattern type",
                  "tuning.json: enemyGroups: the enemy name Grunt is part of GruntBoss, so it matches both",
                  "tuning.json: environmentSequence: no environment has the key Moon",
              }));
}

}  // namespace
}  // namespace game
