#pragma once
// Pieces the fight benchmarks share: alert enemies spawned as a level spawns them, a gun of the
// given bullet that fires as the game's weapons do, and timed steps with a fixed number of
// projectiles in flight.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/layers.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/combat/ai/enemy_ai.hpp"
#include "game/combat/gear/equipped_ranged_weapon.hpp"
#include "game/combat/projectiles/projectile_manager.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/records/projectile_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/services/trash.hpp"
#include "game/levels/spawners/pawn_spawner.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"
#include "game/pawns/model/pawn.hpp"

namespace bench_support {

// The services a fight needs (the layers, the game in play, projectiles, trash) and an 80 by
// 80 floor under the origin.
inline void AddFightServices(engine::Scene& scene, int pawnLayer, int viewBlockerLayer) {
    auto* assets = scene.CreateObject("Assets")->AddComponent<game::AssetManager>();
    assets->layers.ground = engine::LayerMask(1);
    assets->layers.solid = engine::LayerMask(1);
    assets->layers.pawns = engine::LayerMask(1 << pawnLayer);
    assets->layers.viewBlockers = engine::LayerMask(1 << viewBlockerLayer);
    scene.CreateObject("Game")->AddComponent<game::GameManager>()->gameState = game::GameState::Gameplay;
    scene.CreateObject("Projectiles")->AddComponent<game::ProjectileManager>();
    scene.CreateObject("Trash")->AddComponent<game::Trash>();
    engine::SceneObject* floor = scene.CreateObject("Floor");
    floor->transform()->SetPosition(engine::Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(80, 1, 80));
}

// A pawn of the record from a manual spawner added to `at`, alerted; null when the record
// makes no pawn with a brain.
inline game::Pawn* SpawnAlertEnemy(engine::SceneObject& at,
                                   const std::shared_ptr<game::PawnDataBase>& record) {
    auto* spawner = at.AddComponent<game::PawnSpawner>();
    spawner->spawnOn = game::ExecuteOnType::Manual;
    spawner->pawnData = engine::AssetRef<game::PawnDataBase>(record);
    game::Pawn* pawn = spawner->SpawnPawn();
    game::EnemyAI* brain = pawn ? pawn->GetComponent<game::EnemyAI>() : nullptr;
    if (!brain) return nullptr;
    brain->Alert(0.0f);
    return pawn;
}

// A gun held by a pawn of its own, firing the bullet record; its pawn hits everything but the
// bone colliders, as a shooter's default hitables do.
class BenchGun {
  public:
    BenchGun(engine::Scene& scene, const std::shared_ptr<game::ProjectileData>& bullet)
        : record_(std::make_shared<game::RangedWeaponData>()) {
        engine::SceneObject* shooterObject = scene.CreateObject("Shooter");
        shooterObject->SetActive(false);
        shooterObject->AddComponent<game::PawnCombatSystem>();
        auto* shooter = shooterObject->AddComponent<game::Pawn>();
        shooterObject->SetActive(true);
        shooter->hitablesLayers = engine::LayerMask(~(1 << engine::LayerMask::NameToLayer("PawnBone")));
        record_->projectileData = engine::AssetRef<game::ProjectileData>(bullet);
        object_ = scene.CreateObject("Gun", shooterObject->transform());
        gun_ = object_->AddComponent<game::EquippedRangedWeapon>();
        gun_->Setup(shooter, record_.get());
    }

    // One shot from `from` toward `to`.
    void Fire(const engine::Vector3& from, const engine::Vector3& to) {
        object_->transform()->SetPosition(from);
        gun_->ExecuteShot(to, nullptr, true, false);
    }

  private:
    std::shared_ptr<game::RangedWeaponData> record_;
    engine::SceneObject* object_ = nullptr;
    game::EquippedRangedWeapon* gun_ = nullptr;
};

// Times one physics step an iteration with `count` projectiles in flight; `fire` adds one, and
// the topping up between steps is not timed.
template <class Fire>
void StepWithProjectiles(benchmark::State& state, engine::Engine& engine,
                         const game::ProjectileManager& manager, int count, Fire fire) {
    auto topUp = [&] {
        while (static_cast<int>(manager.projectiles.size()) < count) fire();
    };
    const float step = engine::Time::fixedDeltaTime();
    topUp();
    for (auto _ : state) {
        if (static_cast<int>(manager.projectiles.size()) < count) {
            state.PauseTiming();
            topUp();
            state.ResumeTiming();
        }
        engine.Step(step);
    }
}

}  // namespace bench_support
