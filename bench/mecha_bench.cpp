// The shipped mecha with its driver against a player that cannot die, one physics step and one
// frame of the game: standing by, and during a bullet rain (its danger check running) with both
// arms firing their beams, each started again as it ends.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_fight.hpp"
#include "engine/assets/asset_store.hpp"
#include "engine/assets/content_catalogue.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/runtime/engine.hpp"
#include "game/combat/mecha/boss_mecha_vehicle.hpp"
#include "game/combat/mecha/mecha_arm.hpp"
#include "game/combat/mecha/mecha_combat_behaviour.hpp"
#include "game/combat/mecha/mecha_combat_data.hpp"
#include "game/combat/projectiles/projectile_manager.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/services/trash.hpp"
#include "game/pawns/fighting/pattern_attack_area.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/player/player.hpp"
#include "shipped_record.hpp"

namespace {

constexpr int PAWN_LAYER = 8;
constexpr int VIEW_BLOCKER_LAYER = 1;
constexpr float MECHA_Z = 20.0f;
constexpr float ARM_SIDE = 1.5f;         // the shipped arms' distance beside the body's axis
constexpr float RAIN_SECONDS = 1e6f;     // a rain that outlasts the benchmark
constexpr float WARM_UP_SECONDS = 4.0f;  // the turn, the spin and the warning are over

// The services a fight needs, a floor, the player that cannot die in the right arm's line of
// fire, and the attack area across the player's line.
game::PatternAttackArea* MakeArena(engine::Scene& scene) {
    bench_support::AddFightServices(scene, PAWN_LAYER, VIEW_BLOCKER_LAYER);
    engine::SceneObject* playerObject = scene.CreateObject("Player");
    playerObject->transform()->SetPosition(engine::Vector3(ARM_SIDE, 0, 0));
    auto* playerHealth = playerObject->AddComponent<game::PawnHealth>();
    playerObject->AddComponent<game::Player>();
    playerHealth->ToggleGodMode(true);
    engine::SceneObject* capsule = scene.CreateObject("Capsule", playerObject->transform());
    capsule->SetLayer(PAWN_LAYER);
    auto* collider = capsule->AddComponent<engine::CapsuleCollider>();
    collider->SetCenter(engine::Vector3(0, 1, 0));
    collider->SetHeight(1.8f);
    engine::SceneObject* areaObject = scene.CreateObject("AttackArea");
    auto* area = areaObject->AddComponent<game::PatternAttackArea>();
    area->startPoint = scene.CreateObject("Start", areaObject->transform())->transform();
    area->endPoint = scene.CreateObject("End", areaObject->transform())->transform();
    area->startPoint->SetPosition(engine::Vector3(-4, 0, 0));
    area->endPoint->SetPosition(engine::Vector3(4, 0, 0));
    return area;
}

void StartBeams(game::BossMechaVehicle& mecha, float damage) {
    for (game::MechaArm* arm : {mecha.RightArm(), mecha.LeftArm()}) {
        if (arm && !arm->shootRoutine.IsRunning()) arm->Shoot(damage);
    }
}

void BM_Mecha(benchmark::State& state) {
    const bool attacking = state.range(0) != 0;
    engine::Log::SetEcho(false);
    game::AssetManager::ResetStatics();
    {
        engine::Engine engine;
        engine::ContentCatalogue catalogue;
        engine::AssetStore store(catalogue);
        game::PatternAttackArea* area = MakeArena(*engine.activeScene());
        auto model = bench_support::LoadRecord<engine::SceneObject>(catalogue, store, "Mecha");
        if (!model) {
            state.SkipWithError("the Mecha template did not load");
            return;
        }
        engine::SceneObject* placed =
            engine.Instantiate(model.get(), engine::Vector3(0, 0, MECHA_Z), engine::math::Identity, nullptr);
        auto* mecha = placed->GetComponent<game::BossMechaVehicle>();
        auto* combat = placed->GetComponent<game::MechaCombatBehaviour>();
        if (!mecha || !combat) {
            state.SkipWithError("the mecha has no vehicle or combat");
            return;
        }
        auto data = std::make_shared<game::MechaCombatData>();
        data->bulletRainDuration = RAIN_SECONDS;
        combat->combatData = engine::AssetRef<game::MechaCombatData>(data);
        combat->patternAttackArea = area;

        const float step = engine::Time::fixedDeltaTime();
        engine.Step(step);
        if (attacking) combat->BulletRain();
        for (float t = 0.0f; t < WARM_UP_SECONDS; t += step) engine.Step(step);
        if (attacking && !combat->bulletRainRoutine.IsRunning()) {
            state.SkipWithError("the bullet rain is not falling");
            return;
        }
        for (auto _ : state) {
            // A beam starts again once every 2 s of steps: part of the attack's cost.
            if (attacking) StartBeams(*mecha, data->damage);
            engine.Step(step);
        }
    }
    game::AssetManager::ResetStatics();
    game::Player::I = nullptr;
    engine::Log::SetEcho(true);
}
// 0: standing by; 1: in the bullet rain with both arms firing.
BENCHMARK(BM_Mecha)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
