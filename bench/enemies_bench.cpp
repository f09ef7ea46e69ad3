// Thirty alert humanoid enemies from the shipped records (half melee soldiers closing in and
// striking, half gunmen holding ground and shooting) fighting a player that cannot die: one
// physics step and one frame of the game, timed per enemy.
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
#include "game/core/records/pawn_data.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/services/trash.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/player/player.hpp"
#include "shipped_record.hpp"

namespace {

constexpr int ENEMIES = 30;
constexpr int PAWN_LAYER = 8;
// The pawns stand in a grid of six columns and five rows: with 2.5 between neighbours, x runs from
// -6.25 to 6.25 and z from 6 to 16, inside the 80 x 80 floor.
constexpr float SPACING = 2.5f;

void BM_AlertEnemiesFight(benchmark::State& state) {
    engine::Log::SetEcho(false);
    game::AssetManager::ResetStatics();
    {
        // The engine, catalogue and store live in this inner block, so the scene and its objects
        // are gone before the statics are cleared below it. The store is built on the catalogue
        // and so has to be declared after it.
        engine::Engine engine;
        engine::ContentCatalogue catalogue;
        engine::AssetStore store(catalogue);
        auto melee = bench_support::LoadRecord<game::PawnDataBase>(catalogue, store, "MeleeSoldier");
        auto ranged = bench_support::LoadRecord<game::PawnDataBase>(catalogue, store, "HoldGroundSoldier");
        if (!melee || !ranged) {
            state.SkipWithError("the MeleeSoldier or HoldGroundSoldier record did not load");
            return;
        }
        engine::Scene& scene = *engine.activeScene();
        auto* assets = scene.CreateObject("Assets")->AddComponent<game::AssetManager>();
        assets->layers.ground = engine::LayerMask(1);
        assets->layers.solid = engine::LayerMask(1);
        // A mask holds one bit per layer: 1 << 8 gives 256 for the pawns, while ground and solid
        // share bit 0. Passing the layer number itself would select other layers.
        assets->layers.pawns = engine::LayerMask(1 << PAWN_LAYER);
        scene.CreateObject("Game")->AddComponent<game::GameManager>()->gameState = game::GameState::Gameplay;
        scene.CreateObject("Projectiles")->AddComponent<game::ProjectileManager>();
        scene.CreateObject("Trash")->AddComponent<game::Trash>();
        engine::SceneObject* playerObject = scene.CreateObject("Player");
        auto* playerHealth = playerObject->AddComponent<game::PawnHealth>();
        playerObject->AddComponent<game::Player>();
        // The library decides how many steps are timed, so the player has to outlast a fight of
        // unknown length; a death partway would change the work being measured.
        playerHealth->ToggleGodMode(true);
        engine::SceneObject* floor = scene.CreateObject("Floor");
        // Half the box's height of 1, which puts its top at y = 0, the height of the spawners.
        floor->transform()->SetPosition(engine::Vector3(0, -0.5f, 0));
        floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(80, 1, 80));

        for (int i = 0; i < ENEMIES; ++i) {
            engine::SceneObject* at = scene.CreateObject("Spawner");
            at->transform()->SetPositionAndRotation(
                engine::Vector3((i % 6) * SPACING - 6.25f, 0.0f, 6.0f + (i / 6) * SPACING),
                engine::math::Euler(0.0f, 180.0f, 0.0f));
            // Odd numbers are gunmen and even ones melee soldiers, 15 of each. As a row holds six,
            // each column is of one kind: enemy 7 stands in column 1, behind enemy 1, and both
            // shoot.
            if (!bench_support::SpawnAlertEnemy(*at, i % 2 ? ranged : melee)) {
                state.SkipWithError("a spawned enemy has no brain");
                return;
            }
        }
        const float step = engine::Time::fixedDeltaTime();
        // These steps run outside the timed loop, so the spawning and the first moves don't count.
        for (int i = 0; i < 60; ++i) engine.Step(step);  // into the fight
        for (auto _ : state) engine.Step(step);
        // A rate divides the count by the measured time and the inversion turns it into seconds
        // per enemy and step: 1,000 steps in 0.3 s are 30,000 enemy steps, so 10 microseconds
        // each.
        state.counters["per_enemy_step"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * ENEMIES,
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    game::AssetManager::ResetStatics();
    // This static pointer outlives the engine that owned the player, so it is cleared for whatever
    // runs next in the same process.
    game::Player::I = nullptr;
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_AlertEnemiesFight)->Unit(benchmark::kMicrosecond);

}  // namespace
