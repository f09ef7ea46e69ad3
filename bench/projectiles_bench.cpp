// A hundred live bullets flying through thirty humanoid enemies from the shipped template:
// one physics step and one frame of the game, with the projectile manager's walks, timed per
// projectile. The run without bullets is the baseline of the pawns alone; the difference
// over a hundred is the cost of one projectile. The bullets pierce and deal no damage, so the
// enemies stay; spent ones are replaced outside the timing.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_fight.hpp"
#include "engine/assets/asset_store.hpp"
#include "engine/assets/content_catalogue.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/layers.hpp"
#include "engine/runtime/engine.hpp"
#include "game/combat/projectiles/projectile_manager.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/records/projectile_data.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/services/trash.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/player/player.hpp"
#include "shipped_record.hpp"

namespace {

constexpr int PAWNS = 30;
constexpr int PAWN_LAYER = 8;
constexpr float SPACING = 3.0f;
constexpr float BULLET_SPEED =
    20.0f;  // m/s: a bullet crosses the group in about 50 steps, and ends after its 2 s

using bench_support::LoadRecord;

void BM_ProjectilesThroughPawns(benchmark::State& state) {
    const int bullets = static_cast<int>(state.range(0));
    engine::Log::SetEcho(false);
    game::AssetManager::ResetStatics();
    {
        engine::Engine engine;
        engine::ContentCatalogue catalogue;
        engine::AssetStore store(catalogue);
        auto pawnRecord = LoadRecord<game::PawnData>(catalogue, store, "RangedSoldier");
        auto bulletRecord = LoadRecord<game::ProjectileData>(catalogue, store, "PistolBullet");
        if (!pawnRecord || !pawnRecord->prefab || !bulletRecord || !bulletRecord->projectilePrefab) {
            state.SkipWithError("the RangedSoldier or PistolBullet record did not load");
            return;
        }
        bulletRecord->penetrateThroughPawns = true;
        bulletRecord->enemyValues.travelSpeed = BULLET_SPEED;
        engine::Scene* scene = engine.activeScene();
        auto* assets = scene->CreateObject("Assets")->AddComponent<game::AssetManager>();
        assets->layers.ground = engine::LayerMask(1);
        assets->layers.viewBlockers = engine::LayerMask(1);
        assets->layers.pawns = engine::LayerMask(1 << PAWN_LAYER);
        scene->CreateObject("Game")->AddComponent<game::GameManager>()->gameState = game::GameState::Gameplay;
        scene->CreateObject("Player")->AddComponent<game::Player>();
        scene->CreateObject("Trash")->AddComponent<game::Trash>();
        auto* manager = scene->CreateObject("Projectiles")->AddComponent<game::ProjectileManager>();
        engine::SceneObject* floor = scene->CreateObject("Floor");
        floor->transform()->SetPosition(engine::Vector3(0, -0.5f, 0));
        floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(60, 1, 60));
        for (int i = 0; i < PAWNS; ++i) {
            const engine::Vector3 at((i % 6) * SPACING - 7.5f, 0.0f, (i / 6) * SPACING - 6.0f);
            engine::SceneObject* copy =
                engine.Instantiate(pawnRecord->prefab.get(), at, engine::math::Identity);
            game::Pawn* pawn = copy ? copy->GetComponent<game::Pawn>() : nullptr;
            if (!pawn) {
                state.SkipWithError("the pawn template has no pawn");
                return;
            }
            pawn->ApplyData(pawnRecord.get());
        }

        bench_support::BenchGun gun(*scene, bulletRecord);

        // One bullet per lane across the group, each from its own start so they are spread.
        int next = 0;
        auto fire = [&] {
            const float x = static_cast<float>(next % 17) - 8.0f;
            const float z = -9.0f - static_cast<float>(next % 7) * 2.0f;
            ++next;
            gun.Fire(engine::Vector3(x, 1.2f, z), engine::Vector3(x, 1.2f, z + 10.0f));
        };
        const float step = engine::Time::fixedDeltaTime();
        for (int i = 0; i < 10; ++i) engine.Step(step);  // settle on the floor
        bench_support::StepWithProjectiles(state, engine, *manager, bullets, fire);
        if (bullets > 0) {
            state.counters["per_projectile_step"] =
                benchmark::Counter(static_cast<double>(state.iterations()) * bullets,
                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        }
    }
    game::AssetManager::ResetStatics();
    game::Player::I = nullptr;
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_ProjectilesThroughPawns)->ArgName("bullets")->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
