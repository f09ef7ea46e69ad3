// Vehicle spawners (the onboard spawners prepared by index, the shared events, the list of
// vehicles not yet destroyed and the waves that wait for it) and loot-crate spawners (one
// crate a level, broken at level completion when left whole).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/combat/loot/loot_ejector.hpp"
#include "game/combat/vehicles/vehicle.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/spawners/loot_crate_spawner.hpp"
#include "game/levels/spawners/pawn_spawner.hpp"
#include "game/levels/spawners/vehicle_spawner.hpp"
#include "game/levels/triggers/hold_ground_trigger.hpp"
#include "game/pawns/props/destructible_object.hpp"
#include "levels_fixture.hpp"
#include "support/asset_refs.hpp"
#include "support/must.hpp"
#include "support/wired_calls.hpp"

namespace {

using testing_support::Must;
using testing_support::SetAsset;

class SpawnersTest : public testing_support::LevelsTest {
  protected:
    void SetUp() override {
        LevelsTest::SetUp();
        templates_ = Create("Templates");
        templates_->SetActive(false);
    }

    // A vehicle template with a destructible, a body and onboard pawn spawners, each with
    // its own record and a spawn radius of 1.
    engine::SceneObject* VehicleTemplate(int onboardSpawners) {
        engine::SceneObject* root = Create("Heli", templates_->transform());
        auto* vehicle = root->AddComponent<game::Vehicle>();
        vehicle->destructibleObject = root->AddComponent<game::DestructibleObject>();
        vehicle->destructibleObject->health = 1e6f;
        engine::SceneObject* body = Create("Body", root->transform());
        vehicle->body = body->AddComponent<engine::Rigidbody>();
        vehicle->body->SetUseGravity(false);
        for (int i = 0; i < onboardSpawners; ++i) {
            auto* spawner =
                Create("Seat" + std::to_string(i), root->transform())->AddComponent<game::PawnSpawner>();
            spawner->spawnOn = game::ExecuteOnType::Start;
            spawner->spawnModifiers.spawnRadius = 1.0f;
            SetAsset(spawner->pawnData, Record("Authored" + std::to_string(i)));
            vehicle->pawnSpawners.emplace_back(spawner);
        }
        return root;
    }

    game::PawnData* Record(const std::string& name) {
        records_.push_back(std::make_shared<game::PawnData>());
        records_.back()->SetName(name);
        return records_.back().get();
    }

    game::VehicleSpawner& MakeVehicleSpawner(engine::SceneObject* vehicleTemplate) {
        auto* spawner = Create("VehicleSpawner")->AddComponent<game::VehicleSpawner>();
        spawner->spawnOn = game::ExecuteOnType::Manual;
        SetAsset(spawner->vehiclePrefab, vehicleTemplate);
        return *spawner;
    }

    static void Destroy(game::Vehicle& vehicle) { Must(vehicle.destructibleObject.get()).DestroyInstantly(); }

    engine::SceneObject* templates_ = nullptr;
    std::vector<std::shared_ptr<game::PawnData>> records_;
};

TEST_F(SpawnersTest, OnboardSpawnersAreBoundAndTakeTheEntryOfTheirIndex) {
    game::VehicleSpawner& spawner = MakeVehicleSpawner(VehicleTemplate(3));
    spawner.spawnPawnsOn = game::ExecuteOnType::Manual;
    spawner.pawnSpawns.resize(2);
    SetAsset(spawner.pawnSpawns[0].data, Record("Gunner"));
    spawner.pawnSpawns[0].spawnModifiers = {game::SpawnModifierData{true, 3.0f, 0.5f}, true};
    SetAsset(spawner.pawnSpawns[1].data, Record("Pilot"));
    spawner.pawnSpawns[1].spawnModifiers = {game::SpawnModifierData{true, 7.0f, 0.5f}, false};
    game::Vehicle& vehicle = Must(spawner.SpawnVehicle());
    ASSERT_EQ(vehicle.pawnSpawners.size(), 3u);
    const char* records[] = {"Gunner", "Pilot", "Authored2"};
    const float radii[] = {3.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto& seat = Must(dynamic_cast<game::PawnSpawner*>(vehicle.pawnSpawners[i].get()));
        EXPECT_EQ(seat.vehicle.get(), &vehicle);
        EXPECT_EQ(seat.spawnOn, game::ExecuteOnType::Manual);
        EXPECT_EQ(Must(seat.pawnData.get()).name(), records[i]);
        EXPECT_EQ(seat.spawnModifiers.spawnRadius, radii[i]);
    }
}

TEST_F(SpawnersTest, DestroyingOneVehicleLeavesTheOtherListedAndTheSpawnerWaitsForIt) {
    game::VehicleSpawner& spawner = MakeVehicleSpawner(VehicleTemplate(0));
    spawner.waveData = {2, 0.5f, false};
    int destroyedCalls = 0;
    int finishedCalls = 0;
    spawner.events.destroyed->listeners.Add([&destroyedCalls] { ++destroyedCalls; });
    spawner.events.finished->listeners.Add([&finishedCalls] { ++finishedCalls; });
    spawner.Spawn();
    Frames(static_cast<int>(0.6f / FRAME));
    ASSERT_EQ(spawner.spawnedVehicles.size(), 2u);
    game::Vehicle& first = Must(spawner.spawnedVehicles[0].get());
    game::Vehicle& second = Must(spawner.spawnedVehicles[1].get());
    EXPECT_EQ(first.events.destroyed, spawner.events.destroyed) << "the spawner's own event";

    Destroy(first);
    EXPECT_EQ(destroyedCalls, 1);
    ASSERT_EQ(spawner.spawnedVehicles.size(), 1u);
    EXPECT_EQ(spawner.spawnedVehicles[0].get(), &second);
    spawner.gameObject()->SetActive(false);
    EXPECT_FALSE(second.gameObject()->activeSelf()) << "a listed vehicle hides with its spawner";
    spawner.gameObject()->SetActive(true);
    Frames(static_cast<int>(1.0f / FRAME));
    EXPECT_FALSE(spawner.finishedSpawning()) << "the second still flies";

    Destroy(second);
    Frames(2);
    EXPECT_EQ(destroyedCalls, 2);
    EXPECT_TRUE(spawner.finishedSpawning());
    EXPECT_EQ(finishedCalls, 1);
}

TEST_F(SpawnersTest, AHoldGroundStandEndsOnlyOnceItsVehicleIsDestroyed) {
    game::VehicleSpawner& spawner = MakeVehicleSpawner(VehicleTemplate(0));
    auto* stand = Create("Stand")->AddComponent<game::HoldGroundTrigger>();
    stand->spawners = {engine::Ref<game::Spawner>(&spawner)};
    engine::SceneObject* done = Create("Done");
    done->SetActive(false);
    stand->onDeactivateEvent.calls.push_back(testing_support::SwitchOnCall(done));
    Frames(1);
    stand->OnEnter(nullptr);
    Frames(2);
    ASSERT_EQ(spawner.spawnedVehicles.size(), 1u) << "entry starts the manual spawner";
    Destroy(Must(spawner.spawnedVehicles[0].get()));
    EXPECT_FALSE(done->activeSelf());
    Frames(2);
    EXPECT_TRUE(done->activeSelf());
}

// Crates of a wooden-crate template whose break ejects its loot.
class CrateSpawnersTest : public SpawnersTest {
  protected:
    void SetUp() override {
        SpawnersTest::SetUp();
        CreateLevelManager();
        level_ = Create("Level")->AddComponent<game::Level>();
        game::LevelManager::I->currentLevel = level_;
        crate_ = Create("Crate", templates_->transform());
        crate_->AddComponent<game::DestructibleObject>()->health = 10.0f;
        crate_->AddComponent<game::LootEjector>()->ejectSource = game::LootEjector::EjectSourceType::Crate;
    }

    game::LootCrateSpawner& MakeCrateSpawner(const std::string& name) {
        auto* spawner = Create(name)->AddComponent<game::LootCrateSpawner>();
        spawner->spawnOn = game::ExecuteOnType::Manual;
        SetAsset(spawner->lootCratePrefab, crate_);
        return *spawner;
    }

    static int Placed(const std::vector<game::LootCrateSpawner*>& spawners) {
        int placed = 0;
        for (const auto* spawner : spawners) placed += spawner->lootEjector ? 1 : 0;
        return placed;
    }

    game::Level* level_ = nullptr;
    engine::SceneObject* crate_ = nullptr;
};

TEST_F(CrateSpawnersTest, ALevelPlacesExactlyOneCrateAmongItsSpawnersAndNoneWithout) {
    level_->SetupLootCrateSpawners();
    std::vector<game::LootCrateSpawner*> spawners;
    for (int i = 0; i < 3; ++i) spawners.push_back(&MakeCrateSpawner("CrateSpawner" + std::to_string(i)));
    level_->AddLootCrateSpawner(spawners[0]);  // registered once only
    ASSERT_EQ(level_->lootCrateSpawners.size(), 3u);
    EXPECT_EQ(Placed(spawners), 0) << "none spawns by itself";
    level_->SetupLootCrateSpawners();
    EXPECT_EQ(Placed(spawners), 1);
}

// Where the crate stands is part of the level's layout: the same spot at any run's seed, and
// the run's own draws go on after the set-up as they would have without crates.
TEST_F(CrateSpawnersTest, TheCratesSpotIsTheLevelsWhateverTheRunAndLeavesTheRunsDrawsAlone) {
    level_->data = std::make_shared<game::LevelData>();
    level_->data->levelIndex = 6;
    std::vector<game::LootCrateSpawner*> spawners;
    for (int i = 0; i < 8; ++i) spawners.push_back(&MakeCrateSpawner("CrateSpawner" + std::to_string(i)));
    std::set<int> spots;
    for (int seed : {1, 2, 3, 4, 5}) {
        for (auto* spawner : spawners) spawner->lootEjector = {};
        engine::Random::InitState(seed);
        const engine::Random::State run = engine::Random::state();
        level_->SetupLootCrateSpawners();
        EXPECT_EQ(engine::Random::state(), run) << "seed " << seed;
        ASSERT_EQ(Placed(spawners), 1) << "seed " << seed;
        for (int i = 0; i < 8; ++i) {
            if (spawners[static_cast<std::size_t>(i)]->lootEjector) spots.insert(i);
        }
    }
    EXPECT_EQ(spots.size(), 1u);
}

TEST_F(CrateSpawnersTest, ACrateLeftWholeBreaksAtLevelCompletion) {
    game::LootCrateSpawner& spawner = MakeCrateSpawner("CrateSpawner");
    spawner.focusOnSpawn = true;
    spawner.Spawn();
    game::LootEjector& ejector = Must(spawner.lootEjector.get());
    EXPECT_TRUE(ejector.FocusOnSpawn);
    auto& crate = Must(ejector.GetComponent<game::DestructibleObject>());
    EXPECT_FALSE(crate.destroyed);
    game::EventManager::levelCompletedEvent()();
    EXPECT_TRUE(crate.destroyed);
}

}  // namespace
