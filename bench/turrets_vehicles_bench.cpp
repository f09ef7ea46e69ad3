// The shipped turrets and helicopter against a player that cannot die: six awake turrets
// tracking and firing (the player rides a zipline, so they shoot without being targeted), and
// one flying vehicle with its two gunners aboard; one physics step and one frame of the game,
// timed per turret and per vehicle.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_fight.hpp"
#include "engine/assets/asset_store.hpp"
#include "engine/assets/content_catalogue.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/runtime/engine.hpp"
#include "game/combat/projectiles/projectile_manager.hpp"
#include "game/combat/turrets/turret_body.hpp"
#include "game/combat/vehicles/vehicle.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/services/trash.hpp"
#include "game/levels/spawners/vehicle_spawner.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/player/player.hpp"
#include "shipped_record.hpp"

namespace {

constexpr int TURRETS = 6;
constexpr int PAWN_LAYER = 8;
constexpr int VIEW_BLOCKER_LAYER = 1;
constexpr float TURRET_SPACING = 3.0f;
constexpr int WARM_UP_STEPS = 90;  // the wake-ups are over, the vehicle hovers and its gunners shoot

// The services a fight needs, a floor, and the player at the origin that cannot die.
void MakeArena(engine::Scene& scene) {
    // The player has no skin: its eyes are at its feet, where the floor would hide them (the
    // view blockers are a layer of their own).
    bench_support::AddFightServices(scene, PAWN_LAYER, VIEW_BLOCKER_LAYER);
    engine::SceneObject* playerObject = scene.CreateObject("Player");
    auto* playerHealth = playerObject->AddComponent<game::PawnHealth>();
    auto* traversal = playerObject->AddComponent<game::PawnTraversalSystem>();
    playerObject->AddComponent<game::Player>();
    traversal->type = game::TraversalType::Zipline;  // after the pawn's set-up, which starts it on foot
    playerHealth->ToggleGodMode(true);
}

template <class Setup>
void TimeFight(benchmark::State& state, int count, Setup setup) {
    engine::Log::SetEcho(false);
    game::AssetManager::ResetStatics();
    {
        engine::Engine engine;
        engine::ContentCatalogue catalogue;
        engine::AssetStore store(catalogue);
        MakeArena(*engine.activeScene());
        if (!setup(engine, catalogue, store)) return;
        const float step = engine::Time::fixedDeltaTime();
        for (int i = 0; i < WARM_UP_STEPS; ++i) engine.Step(step);
        for (auto _ : state) engine.Step(step);
        // Shots in flight at the end: the guns do fire.
        state.counters["projectiles"] = static_cast<double>(game::ProjectileManager::I->projectiles.size());
        state.counters["per_one"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * count,
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    game::AssetManager::ResetStatics();
    game::Player::I = nullptr;
    engine::Log::SetEcho(true);
}

void BM_ActiveTurrets(benchmark::State& state) {
    TimeFight(state, TURRETS,
              [&](engine::Engine& engine, engine::ContentCatalogue& catalogue, engine::AssetStore& store) {
                  auto record = bench_support::LoadRecord<game::PawnDataBase>(catalogue, store, "Turret");
                  if (!record) {
                      state.SkipWithError("the Turret record did not load");
                      return false;
                  }
                  for (int i = 0; i < TURRETS; ++i) {
                      engine::SceneObject* at = engine.activeScene()->CreateObject("TurretSpawner");
                      const float side = i % 2 ? 1.0f : -1.0f;
                      at->transform()->SetPositionAndRotation(
                          engine::Vector3(side * 3.5f, 0.0f, 8.0f + (i / 2) * TURRET_SPACING),
                          engine::math::Euler(0.0f, 180.0f, 0.0f));
                      game::Pawn* turret = bench_support::SpawnAlertEnemy(*at, record);
                      game::TurretBody* body = turret ? turret->GetComponent<game::TurretBody>() : nullptr;
                      if (!body) {
                          state.SkipWithError("a spawned turret has no body");
                          return false;
                      }
                      body->Activate();
                  }
                  return true;
              });
}
BENCHMARK(BM_ActiveTurrets)->Unit(benchmark::kMicrosecond);

void BM_FlyingVehicleWithRiders(benchmark::State& state) {
    TimeFight(state, 1,
              [&](engine::Engine& engine, engine::ContentCatalogue& catalogue, engine::AssetStore& store) {
                  auto helicopter =
                      bench_support::LoadRecord<engine::SceneObject>(catalogue, store, "HelicopterEnemy");
                  auto gunner =
                      bench_support::LoadRecord<game::PawnDataBase>(catalogue, store, "HoldGroundSoldier");
                  if (!helicopter || !gunner) {
                      state.SkipWithError(
                          "the HelicopterEnemy template or the HoldGroundSoldier record did not load");
                      return false;
                  }
                  engine::SceneObject* at = engine.activeScene()->CreateObject("HeliSpawner");
                  at->transform()->SetPositionAndRotation(engine::Vector3(0.0f, 3.5f, 14.0f),
                                                          engine::math::Euler(0.0f, 180.0f, 0.0f));
                  auto* spawner = at->AddComponent<game::VehicleSpawner>();
                  spawner->spawnOn = game::ExecuteOnType::Manual;
                  spawner->spawnPawnsOn = game::ExecuteOnType::Start;
                  spawner->vehiclePrefab = engine::AssetRef<engine::SceneObject>(helicopter);
                  spawner->pawnSpawns.resize(2);
                  for (auto& entry : spawner->pawnSpawns)
                      entry.data = engine::AssetRef<game::PawnDataBase>(gunner);
                  if (!spawner->SpawnVehicle()) {
                      state.SkipWithError("the helicopter has no vehicle");
                      return false;
                  }
                  return true;
              });
}
BENCHMARK(BM_FlyingVehicleWithRiders)->Unit(benchmark::kMicrosecond);

}  // namespace
