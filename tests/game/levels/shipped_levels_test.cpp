// The shipped tuning and patterns, and the content check's level rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include "engine/assets/content_catalogue.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/combat/mecha/boss_mecha_vehicle.hpp"
#include "game/combat/turrets/turret.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/save/save.hpp"
#include "game/levels/checkpoints/checkpoint.hpp"
#include "game/levels/chests/missile_chest.hpp"
#include "game/levels/cutscenes/corgi_drone_cutscene.hpp"
#include "game/levels/cutscenes/corgi_rescue_sequence.hpp"
#include "game/levels/cutscenes/intro_cutscene.hpp"
#include "game/levels/encounters/level_complete_helicopter.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_content_check.hpp"
#include "game/levels/generation/level_generator.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/levels/rewards/item_tuning_check.hpp"
#include "game/levels/spawners/boss_spawner.hpp"
#include "game/levels/spawners/pawn_spawner.hpp"
#include "game/levels/spawners/vehicle_spawner.hpp"
#include "game/levels/triggers/climb_trigger.hpp"
#include "game/levels/triggers/hold_ground_trigger.hpp"
#include "game/levels/triggers/jump_zone.hpp"
#include "game/levels/triggers/slide_under_trigger.hpp"
#include "game/levels/triggers/vault_trigger.hpp"
#include "game/levels/triggers/zipline_trigger.hpp"
#include "game/pawns/traversal/ledge_group.hpp"
#include "game/presentation/camera/fp_cam_normal_behaviour.hpp"
#include "game/presentation/camera/virtual_camera.hpp"
#include "levels_fixture.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using nlohmann::json;
using testing_support::Must;

// Builds levels from the shipped tuning and searches or measures the patterns they are made of,
// and runs the content check on catalogues to see what it reports. The tests over many levels
// share one path: the tuning becomes the remote values, a new level manager is made, and
// LoadAndSpawn builds the level of a zero-based index. The check tests spawn nothing: they gather
// problems from a catalogue and a tuning, and compare them as text through this function, which
// keeps the order of reporting. Between the tests stand the detectors, the floor geometry and the
// builders of small templates that they use.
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
        // A file that could not be read leaves the text empty, and parsing that throws, so the
        // test fails here instead of going on with no tuning.
        return json::parse(text.str());
    }
};

TEST_F(ShippedLevels, EveryLevelUpToThirtyIsBuiltFromExistingPatterns) {
    SetRemoteValues(ShippedTuning());
    for (int index = 0; index < 30; ++index) {
        // Cleared for each level, so that the error and warning counts below belong to this level
        // alone.
        engine::Log::Clear();
        RecreateLevelManager();
        auto level = LoadAndSpawn(index);
        ASSERT_TRUE(level) << "level " << index + 1;
        EXPECT_GT(level->patternCount, 2) << level->name;
        // These two counts agree only if nothing is lost on the way from the patterns chosen,
        // through their records, to the objects placed. One dropped pattern makes one of them fall
        // short.
        EXPECT_EQ(level->patternsToSpawn.size(), level->patternDatas.size()) << level->name;
        EXPECT_EQ(static_cast<int>(level->patterns.size()), level->patternCount) << level->name;
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u) << level->name;
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0u) << level->name;
        // Index 9 is the tenth level, so levels 1 to 10 are manual and 11 to 30 random.
        EXPECT_EQ(level->levelType, index < 10 ? LevelType::Manual : LevelType::Random) << level->name;
    }
}

TEST_F(ShippedLevels, EveryLevelEndsInAPatternWhoseCamerasWatchTheLevelEnd) {
    SetRemoteValues(ShippedTuning());
    for (int index = 0; index < 30; ++index) {
        RecreateLevelManager();
        auto level = LoadAndSpawn(index);
        // Also rules out an empty list, on which the back() below would be undefined.
        ASSERT_TRUE(level && !level->patterns.empty()) << "level " << index + 1;
        Pattern& last = Must(level->patterns.back().get());
        SCOPED_TRACE(level->name);
        engine::Transform& stop = Must(Must(Must(last.gameObject()).FindDeep("LevelEndTrigger")).transform());
        ASSERT_FALSE(last.levelCompleteCameras.empty());
        for (const engine::Ref<VirtualCamera>& camera : last.levelCompleteCameras) {
            engine::Transform& view = Must(Must(camera.get()).transform());
            engine::Vector3 toStop = engine::math::Normalize(stop.position() - view.position());
            // Both vectors have unit length, so the dot product is the cosine of the angle between
            // them. Above 0.95, the level end lies within about 18 degrees of the middle of the
            // view.
            EXPECT_GT(glm::dot(view.forward(), toStop), 0.95f);
        }
    }
}

// What a pattern holds for the player to meet, by name.
template <class T>
bool Holds(const engine::SceneObject& pattern) {
    // The argument takes in inactive children too, so content that starts switched off still
    // counts as held.
    return !pattern.GetComponentsInChildren<T>(true).empty();
}

bool HoldsTurret(const engine::SceneObject& pattern) {
    for (const PawnSpawner* spawner : pattern.GetComponentsInChildren<PawnSpawner>(true)) {
        // A turret is not part of the pattern but of the prefab that a spawner's record names, so
        // the search goes from spawner to record to prefab. A missing record or one of another
        // kind gives null here and is passed over.
        const auto* record = dynamic_cast<const PawnData*>(spawner->pawnData.get());
        const engine::SceneObject* prefab = record ? record->prefab.get() : nullptr;
        if (prefab && prefab->GetComponent<Turret>()) return true;
    }
    return false;
}

// A vault volume is a climb volume by kind; a climb is one that is not a vault.
bool HoldsClimb(const engine::SceneObject& pattern) {
    const auto climbs = pattern.GetComponentsInChildren<ClimbTrigger>(true);
    // One climb that is no vault is enough, even if vaults stand beside it; a pattern with vaults
    // alone does not count.
    return std::any_of(climbs.begin(), climbs.end(),
                       [](const ClimbTrigger* climb) { return !dynamic_cast<const VaultTrigger*>(climb); });
}

bool OfType(const Pattern& pattern, PatternType type) {
    // A pattern without a record is of no type, so this is false and not a failure.
    return pattern.data && pattern.data->type == type;
}

// The first ten levels bring in the game's mechanics a few at a time; each level's entry names
// what it is the first to hold.
TEST_F(ShippedLevels, EachOfTheFirstTenLevelsIntroducesItsMechanics) {
    using Detector = std::function<bool(const Pattern&)>;
    // Turns a test on a scene object into one on a pattern. The inner function is captured by
    // value because the returned lambda is kept in the table after this call has ended.
    auto holds = [](auto has) { return [has](const Pattern& p) { return has(*p.gameObject()); }; };
    const std::vector<std::pair<std::string, Detector>> mechanics = {
        {"intro", holds(Holds<IntroCutscene>)},
        {"helicopter end", holds(Holds<LevelCompleteHelicopter>)},
        {"vault", holds(Holds<VaultTrigger>)},
        {"slide", holds(Holds<SlideUnderTrigger>)},
        {"climb", holds(HoldsClimb)},
        {"checkpoint", holds(Holds<Checkpoint>)},
        {"turret", holds(HoldsTurret)},
        {"rescue", holds(Holds<CorgiRescueSequence>)},
        {"jump", holds(Holds<JumpZone>)},
        {"transition", [](const Pattern& p) { return OfType(p, PatternType::Transition); }},
        {"missile chest", holds(Holds<MissileChest>)},
        {"drone", holds(Holds<CorgiDroneCutscene>)},
        {"zipline", holds(Holds<ZiplineTrigger>)},
        {"hold ground", holds(Holds<HoldGroundTrigger>)},
        {"ledge", holds(Holds<LedgeGroup>)},
        {"loot box", [](const Pattern& p) { return OfType(p, PatternType::LootBox); }},
        {"vehicle", holds(Holds<VehicleSpawner>)},
        {"mini boss", [](const Pattern& p) { return OfType(p, PatternType::MiniBoss); }},
        {"boss", holds(Holds<BossSpawner>)},
        {"mecha", holds(Holds<BossMechaVehicle>)},
    };
    // Entry i belongs to level i + 1 and is compared exactly, so a mechanic that turns up earlier
    // than listed fails as well as one that is late. The empty set says that level 9 brings in
    // nothing new.
    const std::vector<std::set<std::string>> introduced = {
        {"intro", "helicopter end"},
        {"vault", "slide"},
        {"climb", "checkpoint", "turret", "rescue"},
        {"jump", "transition", "missile chest", "drone"},
        {"zipline", "hold ground"},
        {"ledge", "loot box", "vehicle"},
        {"mini boss"},
        {"boss"},
        {},
        {"mecha"},
    };
    SetRemoteValues(ShippedTuning());
    std::set<std::string> met;
    for (int index = 0; index < static_cast<int>(introduced.size()); ++index) {
        // Saved before the manager is made again, since a level's content can depend on the saved
        // level as well as on the index passed in.
        Save::gameData().currentLevel = index;
        RecreateLevelManager();
        auto level = LoadAndSpawn(index);
        ASSERT_TRUE(level) << "level " << index + 1;
        std::set<std::string> first;
        for (const auto& [name, detect] : mechanics) {
            const bool held =
                std::any_of(level->patterns.begin(), level->patterns.end(),
                            [&](const engine::Ref<Pattern>& p) { return detect(Must(p.get())); });
            // The insertion is tried only for a mechanic that is held, and it succeeds only once
            // per name. A mechanic met in level 2 and again in level 5 is therefore counted for
            // level 2 alone.
            if (held && met.insert(name).second) first.insert(name);
        }
        EXPECT_EQ(first, introduced[static_cast<std::size_t>(index)]) << "level " << index + 1;
    }
    // The sets above name 20 mechanics, as many as there are detectors. A detector added without a
    // level in which it fires would pass each comparison above and fail only here.
    EXPECT_EQ(met.size(), mechanics.size()) << "every mechanic is met within the first ten levels";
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
        // Read after spawning, because the allowed enemies belong to the level object just built,
        // not to its data.
        const Level& level = Must(Must(LevelManager::I).currentLevel.get());
        for (const engine::Ref<Pattern>& pattern : data->patterns) {
            engine::SceneObject& placed = Must(Must(pattern.get()).gameObject());
            for (PawnSpawner* spawner : placed.GetComponentsInChildren<PawnSpawner>(true)) {
                // An empty result means that none of the spawner's records is among the enemies
                // this level allows.
                EXPECT_TRUE(spawner->ChooseRecord(level.currentlyAvailableEnemies))
                    << data->name << ": " << spawner->gameObject()->name() << " in "
                    << pattern->gameObject()->name() << " with " << level.currentlyAvailableEnemies;
            }
            // The riders a vehicle spawner hands its vehicles' onboard spawners.
            for (const VehicleSpawner* spawner : placed.GetComponentsInChildren<VehicleSpawner>(true)) {
                for (const VehicleSpawner::PawnSpawnData& entry : spawner->pawnSpawns) {
                    const PawnDataBase* record = entry.data.get();
                    // A missing record fails as well, since a rider without one could not be
                    // matched with any name.
                    EXPECT_TRUE(record && NamesRecord(level.currentlyAvailableEnemies, record->name()))
                        << data->name << ": " << spawner->gameObject()->name() << " with "
                        << level.currentlyAvailableEnemies;
                }
            }
        }
    }
}

// A floor box seen from above: its centre, its unit axes and its half extents along them.
struct FloorRect {
    // World x goes into x and world z into y; height is dropped.
    engine::Vector2 centre;
    // Of unit length, because Overlap measures distances by projecting onto them.
    engine::Vector2 axes[2];
    float half[2];
};

std::vector<FloorRect> FloorsOf(const Pattern& pattern) {
    std::vector<FloorRect> floors;
    // A pattern without this holder yields an empty list, which the test below reports as a
    // pattern with no floor.
    const engine::SceneObject* holder = pattern.gameObject()->FindDeep("Floors");
    if (!holder) return floors;
    for (const engine::BoxCollider* box : holder->GetComponentsInChildren<engine::BoxCollider>(true)) {
        const engine::Transform& at = *box->transform();
        // The collider's centre is local to its object, so it has to go through the transform; the
        // object's own position would be wrong for an offset box.
        const engine::Vector3 centre = at.TransformPoint(box->center());
        // The scale is applied to each component: a box 8 wide on an object scaled by 1 has a half
        // extent of 4.
        const engine::Vector3 half = box->size() * at.lossyScale() * 0.5f;
        FloorRect rect{{centre.x, centre.z}, {}, {half.x, half.z}};
        for (int i = 0; i < 2; ++i) {
            const engine::Vector3 axis =
                at.TransformDirection(i == 0 ? engine::Vector3(1, 0, 0) : engine::Vector3(0, 0, 1));
            // Dropping the height shortens an axis that is tilted, so it is brought back to unit
            // length in the plane.
            rect.axes[i] = glm::normalize(engine::Vector2(axis.x, axis.z));
        }
        floors.push_back(rect);
    }
    return floors;
}

// Whether the two rectangles share more than a touching edge: no axis of either separates them.
bool Overlap(const FloorRect& a, const FloorRect& b) {
    // Taken off the reach, so that floors meeting edge to edge, or running into each other by up
    // to 0.05, do not count as overlapping.
    constexpr float TOUCH = 0.05f;
    const engine::Vector2 gap = b.centre - a.centre;
    for (const FloorRect* owner : {&a, &b}) {
        // The opposite sides of a rectangle are parallel, so two axes from each are enough to find
        // a separating line if there is one.
        for (const engine::Vector2& axis : owner->axes) {
            // Adds up how far both rectangles extend along this axis from their centres. Two
            // aligned floors with half extents of 4 reach 8: with centres 8 apart the gap is not
            // below 7.95 and they are separate, with centres 7 apart this axis does not separate
            // them.
            float reach = 0.0f;
            for (const FloorRect* rect : {&a, &b}) {
                for (int i = 0; i < 2; ++i) reach += rect->half[i] * std::abs(glm::dot(rect->axes[i], axis));
            }
            if (std::abs(glm::dot(gap, axis)) >= reach - TOUCH) return false;
        }
    }
    return true;
}

// Patterns join floor to floor; any two further apart must not lay a floor where the other
// lies (a path that turned back on itself once three turns to the same side came in a row).
TEST_F(ShippedLevels, NoPatternOfTheFirstHundredLevelsLaysAFloorWhereAnotherLies) {
    SetRemoteValues(ShippedTuning());
    for (int index = 0; index < 100; ++index) {
        RecreateLevelManager();
        auto level = LoadAndSpawn(index);
        ASSERT_TRUE(level) << "level " << index + 1;
        std::vector<std::vector<FloorRect>> floors;
        for (const engine::Ref<Pattern>& pattern : level->patterns)
            floors.push_back(FloorsOf(Must(pattern.get())));
        for (std::size_t i = 0; i < floors.size(); ++i) {
            EXPECT_FALSE(floors[i].empty()) << level->name << ": pattern " << i << " has no floor";
            // Starting two further on leaves out each pattern's direct neighbour, whose floor it
            // is meant to meet, and compares each remaining pair once.
            for (std::size_t j = i + 2; j < floors.size(); ++j) {
                for (const FloorRect& a : floors[i]) {
                    for (const FloorRect& b : floors[j]) {
                        EXPECT_FALSE(Overlap(a, b)) << level->name << ": patterns " << i << " and " << j;
                    }
                }
            }
        }
        // The next level is built afresh, as a reload of the scene would.
        engine::DestroyImmediate(Must(Must(LevelManager::I).currentLevel.get()).gameObject());
    }
}

// The view looks FORWARD_LOOK_DISTANCE ahead along the path and the player runs where it
// looks, so on a turn it cuts the corner; a fight turns the view further, so the floor must hold
// it with room to stray on either side.
TEST_F(ShippedLevels, TheFloorsHoldARunnerWhoRunsWhereTheViewLooks) {
    constexpr float STRAY = 2.0f;
    constexpr float STEP = 0.25f;  // about one physics step of running
    // The list turns right twice in a row and later left twice in a row, so the runner takes
    // consecutive turns to the same side in both directions.
    auto level = SpawnManual(
        "ForwardStartBasic;ForwardTurnLeft;ForwardTurnRight;ForwardTurnRight;ForwardLong;ForwardTurnLeft;"
        "ForwardTurnLeft;ForwardEndBasic");
    ASSERT_TRUE(level);
    Frames(1);
    const LevelManager& manager = Must(LevelManager::I);
    auto onFloor = [](const engine::Vector3& point) {
        // The ray starts 1 above the point and reaches 1 below it. All hits are looked at, because
        // another collider may lie above the floor and would hide it from a search for the first
        // hit.
        for (const engine::RaycastHit& hit :
             engine::Physics::RaycastAll(point + engine::Vector3(0, 1, 0), engine::Vector3(0, -1, 0), 2.0f)) {
            // Only a collider directly under a "Floors" object counts, so standing on a prop does
            // not pass for standing on the floor.
            const engine::Transform* group = Must(hit.collider.get()).transform()->parent();
            if (group && group->gameObject()->name() == "Floors") return true;
        }
        return false;
    };
    // The runner's level time is that of the nearest path point of any pattern.
    auto levelTimeAt = [&](const engine::Vector3& point) {
        // Starts at the largest float so that the first pattern is always taken.
        float best = std::numeric_limits<float>::max();
        float time = 0.0f;
        for (const engine::Ref<Pattern>& ref : level->patterns) {
            const Pattern& pattern = Must(ref.get());
            float patternTime = pattern.GetClosestPatternTime(point);
            // Pattern times are local to their pattern and cannot be compared with each other, so
            // the patterns compete by distance from the point. Only the winner's time is turned
            // into level time.
            float distance = engine::math::Distance(pattern.GetPathPoint(patternTime), point);
            if (distance < best) {
                best = distance;
                time = pattern.GetLevelTime(patternTime);
            }
        }
        return time;
    };
    const float end = Must(manager.currentLevel.get()).length;
    // The place matches the starting value of time below; the two have to agree before the first
    // step.
    engine::Vector3 runner = manager.GetPathPositionAtLevelTime(1.0f);
    // Each step covers 0.25, so this allows for twice the level's length: a level of length 100
    // gets 800 steps, where 400 would cover it in a straight line.
    const int maxSteps = static_cast<int>(2.0f * end / STEP);  // far more than the path's length
    float time = 1.0f;
    // Ends one look distance before the level's end, so that the point looked at stays within the
    // level.
    for (int step = 0; time < end - FPCamNormalBehaviour::FORWARD_LOOK_DISTANCE; ++step) {
        ASSERT_LT(step, maxSteps) << "the runner stopped getting on at level time " << time;
        // The direction goes from the runner to the point ahead, not along the path at the
        // runner's feet. That difference is what carries the runner across the inside of a turn.
        engine::Vector3 ahead =
            manager.GetPathPositionAtLevelTime(time + FPCamNormalBehaviour::FORWARD_LOOK_DISTANCE) - runner;
        // Flattened before it is normalised, so that a slope does not shorten the step over the
        // ground. The height is taken from the path afterwards.
        ahead.y = 0.0f;
        const engine::Vector3 heading = engine::math::Normalize(ahead);
        runner += heading * STEP;
        runner.y = manager.GetPathPositionAtLevelTime(time).y;
        // The heading turned by 90 degrees in the ground plane: a heading of (0, 0, 1) gives a
        // side of (1, 0, 0). It keeps unit length, so STRAY is the real distance to either side.
        const engine::Vector3 side(heading.z, 0.0f, -heading.x);
        for (const engine::Vector3& point : {runner, runner + side * STRAY, runner - side * STRAY})
            ASSERT_TRUE(onFloor(point))
                << "no floor at (" << point.x << ", " << point.z << "), level time " << time;
        // Time is measured from where the runner ended up and not simply added to. A runner that
        // circles or stalls stops gaining time, and the step limit above catches it.
        time = levelTimeAt(runner);
    }
}

TEST_F(ShippedLevels, TheShippedTuningPassesTheLevelChecks) {
    engine::ContentCatalogue catalogue;
    engine::RemoteConfig tuning;
    ASSERT_TRUE(tuning.LoadFile(catalogue.directory() / SHIPPED_TUNING_FILE));
    // All three checks write into one list, so comparing its texts with an empty list prints each
    // problem if the test fails.
    engine::ContentProblems problems;
    CheckPatternTemplates(catalogue, problems);
    CheckLevelTuning(catalogue, tuning, SHIPPED_TUNING_FILE, problems);
    CheckItemTuning(catalogue, tuning, SHIPPED_TUNING_FILE, problems);
    EXPECT_EQ(Texts(problems), std::vector<std::string>{});
}

TEST_F(ShippedLevels, TheLevelChecksReportWhatLoadingCannotUse) {
    engine::ContentCatalogue catalogue(dataDir_);
    auto record = [&](const std::string& address, const json& document) {
        // Records put in memory stand beside what the directory offers, and the check names such
        // entries with the prefix "memory:", as the expected texts show.
        catalogue.AddMemory(address, "Record", document.dump());
    };
    record("TestStart", {{"type", "PatternData"}, {"fields", {{"type", 0}}}});
    record("TestEnd", {{"type", "PatternData"}, {"fields", {{"type", 2}}}});
    record("TestCity", {{"type", "EnvironmentData"}, {"fields", {{"key", "City"}}}});
    catalogue.AddMemory("TestStartPattern", "Template", PatternTemplate({}).dump());
    testing_support::PatternShape noEnd;
    // This missing end point is the only fault planted in a template; the start pattern keeps the
    // default shape and must not be reported.
    noEnd.hasEndPoint = false;
    catalogue.AddMemory("TestEndPattern", "Template", PatternTemplate(noEnd).dump());

    engine::RemoteConfig tuning;
    // Each value is itself a piece of text, so lists and objects are passed as JSON inside a
    // string. Each one mixes something usable with a fault, such as the key City, which has a
    // record, and Moon, which has none.
    ASSERT_TRUE(tuning.LoadText(json{
        {"progressionRandomLevels", R"({"randomLevels": [{"r": 1, "p": "TestStart;TestEnd"}]})"},
        {"progressionRandomLevelSequences", "QEW;Qz"},
        {"enemyGroups", R"({"enemyGroups": {"firstEnemyGroups": [{"r": 1, "e": "Grunt;GruntBoss"}]}})"},
        {"environmentSequence", R"({"environmentSequence": [{"l": 1, "k": "City"}, {"l": 1, "k": "Moon"}]})"},
        {"progressionPatternWeights", R"({"patternWeights": [{"p": "TestStart;TestMiddle", "w": 2}]})"},
    }
                                    .dump()));
    engine::ContentProblems problems;
    CheckPatternTemplates(catalogue, problems);
    CheckLevelTuning(catalogue, tuning, "tuning.json", problems);
    // The whole list is compared, so an additional message or a different order fails as well as a
    // missing one. The template problem comes first because that check runs first.
    EXPECT_EQ(Texts(problems),
              (std::vector<std::string>{
                  "memory:TestEndPattern: endPoint: a pattern template needs an end point where the next one "
                  "begins",
                  "tuning.json: progressionPatternWeights: the pattern TestMiddle has a weight but no record",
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

// A straight 20 m pattern whose floor stops at 8 m and starts again at 12 m, with the pieces
// given laid in its content.
json GapPattern(const json& pieces) {
    json content = {{"name", "Content"}, {"children", pieces}};
    // Each pair is the centre and the length along z: 4 with 8 covers 0 to 8, and 16 with 8 covers
    // 12 to 20, which leaves 8 to 12 open. A box 1 high centred at -0.5 has its top at height 0,
    // level with the path.
    for (auto [z, length] : {std::pair{4.0f, 8.0f}, std::pair{16.0f, 8.0f}}) {
        content["children"].push_back(
            {{"name", "Floor"},
             {"transform", {{"position", {0, -0.5, z}}}},
             {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {8, 1, length}}}}}}}});
    }
    json path = {
        {"name", "Path"},
        {"components",
         {{{"type", "SplinePath"},
           {"fields", {{"bezierPath", {{"controlMode", 3}, {"anchors", {{0, 0, 0}, {0, 0, 20}}}}}}}}}}};
    json end = {{"name", "EndPoint"}, {"transform", {{"position", {0, 0, 20}}}}};
    // The pattern refers to its path and end point by name, so these strings must match the names
    // of the children added here.
    return {{"components", {{{"type", "Pattern"}, {"fields", {{"path", "Path"}, {"endPoint", "EndPoint"}}}}}},
            {"children", {path, end, content}}};
}

json Point(const std::string& name, float x, float z) {
    return {{"name", name}, {"transform", {{"position", {x, 0, z}}}}};
}

// A jump zone whose edges lie across the path at the two distances.
json Jump(float from, float to) {
    // Puts the two points of an edge 2 to either side of the path. References are written from the
    // top of the template, so they hold only while the zone is called Jump and lies in Content,
    // where GapPattern puts it.
    auto edge = [](const std::string& name, float z) {
        return json{{"name", name},
                    {"components",
                     {{{"type", "TransformEdge"},
                       {"fields",
                        {{"leftPoint", "Content/Jump/" + name + "/Left"},
                         {"rightPoint", "Content/Jump/" + name + "/Right"}}}}}},
                    {"children", {Point("Left", -2, z), Point("Right", 2, z)}}};
    };
    return {{"name", "Jump"},
            {"components",
             {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", {4, 2, 1}}}}},
              {{"type", "JumpZone"},
               {"fields", {{"startEdge", "Content/Jump/Start"}, {"endEdge", "Content/Jump/End"}}}}}},
            {"children", {edge("Start", from), edge("End", to)}}};
}

json Rope(float from, float to) {
    return {{"name", "Rope"},
            {"components",
             {{{"type", "SplinePath"},
               {"fields", {{"bezierPath", {{"controlMode", 3}, {"anchors", {{0, 3, from}, {0, 3, to}}}}}}}},
              {{"type", "Zipline"}, {"fields", {{"path", "Content/Rope"}}}}}}};
}

TEST_F(ShippedLevels, TheLevelChecksReportGapsNoMoveCrossesAndSpawnersNoEnemyGroupAllows) {
    engine::ContentCatalogue catalogue(dataDir_);
    struct GapCase {
        const char* pattern;
        json pieces;
        bool reported;
    };
    // The floor is missing from 8 to 12. A jump from 7.5 to 12.5 clears that; one ending at 10
    // lands inside it, and one from 14 to 18 lies wholly over the second floor. The rope from 6 to
    // 14 starts before the gap and ends beyond it.
    const std::vector<GapCase> gaps = {
        {"Bare", json::array(), true},
        {"Jumped", {Jump(7.5f, 12.5f)}, false},
        {"JumpedShort", {Jump(7.5f, 10.0f)}, true},
        {"JumpedElsewhere", {Jump(14.0f, 18.0f)}, true},
        {"Zipped", {Rope(6.0f, 14.0f)}, false},
    };
    for (const GapCase& gap : gaps)
        catalogue.AddMemory(std::string(gap.pattern) + "Pattern", "Template", GapPattern(gap.pieces).dump());

    catalogue.AddMemory("Grunt", "Record", json{{"type", "PawnData"}, {"fields", json::object()}}.dump());
    catalogue.AddMemory("Sniper", "Record", json{{"type", "PawnData"}, {"fields", json::object()}}.dump());
    auto pool = [&](const std::string& name, bool ignoreAny) {
        // Both collections hold only Grunt, which no group allows, so the flag alone decides
        // whether a spawner using one is reported.
        catalogue.AddMemory(name, "Record",
                            json{{"type", "PawnDataCollection"},
                                 {"fields", {{"datas", {"Grunt"}}, {"ignoreAnyAvailability", ignoreAny}}}}
                                .dump());
    };
    pool("Grunts", false);
    pool("AnyGrunts", true);
    auto spawner = [](const std::string& name, const std::string& type, const json& fields) {
        return json{{"name", name}, {"components", {{{"type", type}, {"fields", fields}}}}};
    };
    json spawners = PatternTemplate({});
    // Six spawners, four of them at fault: Grunt by itself, the plain collection, the one with no
    // record, and the vehicle's Grunt. The vehicle also carries a Sniper, which shows that its
    // entries are judged one by one.
    spawners["children"].push_back(
        {{"name", "Content"},
         {"children",
          {spawner("SniperSpawner", "PawnSpawner", {{"pawnData", "Sniper"}}),
           spawner("GruntSpawner", "PawnSpawner", {{"pawnData", "Grunt"}}),
           spawner("PoolSpawner", "PawnSpawner", {{"pawnData", "Grunts"}}),
           spawner("AnyPoolSpawner", "PawnSpawner", {{"pawnData", "AnyGrunts"}}),
           spawner("EmptySpawner", "PawnSpawner", json::object()),
           spawner("HeliSpawner", "VehicleSpawner",
                   {{"pawnSpawns", {{{"data", "Sniper"}}, {{"data", "Grunt"}}}}})}}});
    catalogue.AddMemory("FightPattern", "Template", spawners.dump());

    engine::RemoteConfig tuning;
    // Sniper is the only enemy allowed, and the empty repeating list means that no later group
    // lets Grunt in.
    ASSERT_TRUE(tuning.LoadText(json{
        {"enemyGroups",
         R"({"enemyGroups": {"firstEnemyGroups": [{"r": 1, "e": "Sniper"}], "repeatingEnemyGroups": []}})"}}
                                    .dump()));
    engine::ContentProblems problems;
    CheckPatternTemplates(catalogue, problems);
    CheckLevelTuning(catalogue, tuning, "tuning.json", problems);
    const std::vector<std::string> texts = Texts(problems);
    for (const GapCase& gap : gaps) {
        // The reported stretch is the floor's gap itself: the jump that ends at 10 still gives 8 m
        // to 12 m, not a shortened remainder.
        const std::string report = "memory:" + std::string(gap.pattern) +
                                   "Pattern: path: the path has a gap from 8 m to 12 m along it that no jump "
                                   "zone or zipline crosses";
        // Counting one exact text leaves room for other problems in the list, which this small
        // tuning may cause, and still fails if a gap is reported twice.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), report), gap.reported ? 1 : 0) << gap.pattern;
    }
    for (const char* report : {
             "tuning.json: enemyGroups: the spawner GruntSpawner of the pattern FightPattern spawns Grunt, "
             "which "
             "no enemy group allows",
             "tuning.json: enemyGroups: the spawner PoolSpawner of the pattern FightPattern spawns Grunts, "
             "which "
             "no enemy group allows",
             "tuning.json: enemyGroups: the spawner EmptySpawner of the pattern FightPattern spawns nothing, "
             "which "
             "no enemy group allows",
             "tuning.json: enemyGroups: the spawner HeliSpawner of the pattern FightPattern spawns Grunt, "
             "which "
             "no enemy group allows",
         })
        EXPECT_EQ(std::count(texts.begin(), texts.end(), report), 1) << report;
    // Neither the sniper's spawner, nor the pool that ignores the groups, nor the vehicle's sniper.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& text) {
                                return text.find("enemy group allows") != std::string::npos;
                            }),
              4);
}

TEST_F(ShippedLevels, TheItemChecksReportNamesWithoutARecordOfTheirKind) {
    engine::ContentCatalogue catalogue(dataDir_);
    auto record = [&](const std::string& address, const char* type) {
        // The key repeats the address, so that an item can be found under the same name by either.
        catalogue.AddMemory(address, "Record", json{{"type", type}, {"fields", {{"key", address}}}}.dump());
    };
    record("Bat", "MeleeWeaponData");
    record("Pistol", "RangedWeaponData");
    record("Runner", "HumanoidSkinData");

    engine::RemoteConfig tuning;
    // The same names are used where they fit and where they do not: Pistol is right as the ranged
    // default and wrong as the melee one, while Bat may be sold in the shop but is no skin to give
    // as a reward. Laser and Hat have no record at all.
    ASSERT_TRUE(tuning.LoadText(json{
        {"weaponMeleeDefault", "Pistol"},
        {"weaponRangedDefault", "Pistol"},
        {"skinPlayerDefault", "Runner"},
        {"shopItems", R"({"shopItems": [{"k": "Bat"}, {"k": "Laser"}]})"},
        {"checkpointItems", "Runner;Hat"},
        {"missionRewards", R"({"missionRewards": [{"t": 20, "r": "Runner"}, {"t": 20, "r": "Bat"}]})"},
    }
                                    .dump()));
    engine::ContentProblems problems;
    CheckItemTuning(catalogue, tuning, "tuning.json", problems);
    // An exact list, so reporting one of the fitting uses, such as Runner among the checkpoint
    // items, would fail too.
    EXPECT_EQ(Texts(problems),
              (std::vector<std::string>{
                  "tuning.json: weaponMeleeDefault: names Pistol, which is no melee weapon record",
                  "tuning.json: shopItems: names Laser, which is no skin or gear record",
                  "tuning.json: checkpointItems: names Hat, which is no skin or gear record",
                  "tuning.json: missionRewards: names Bat, which is no skin record",
              }));
}

}  // namespace
}  // namespace game
