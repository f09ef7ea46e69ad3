#include "enemy_fixture.hpp"

#include "engine/physics/colliders.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "support/must.hpp"

namespace enemies_test {

using testing_support::Must;

void EnemyTest::SetUp() {
    ContentTest::SetUp();
    game::AssetManager::ResetStatics();
    auto* assets = Create("Assets")->AddComponent<game::AssetManager>();
    assets->layers.ground = engine::LayerMask(1 << GROUND_LAYER);
    assets->layers.solid = engine::LayerMask(1 << GROUND_LAYER);
    assets->layers.viewBlockers = engine::LayerMask(1 << VIEW_BLOCKER_LAYER);
    assets->layers.pawns = engine::LayerMask(1 << PAWN_LAYER);
    assets->layers.throwables = engine::LayerMask(1 << THROWABLE_LAYER);
    game_ = Create("Game")->AddComponent<game::GameManager>();
    game_->gameState = game::GameState::Gameplay;
    engine::SceneObject* floor = Create("Floor");
    floor->transform()->SetPosition(engine::Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(80, 1, 80));
    engine::SceneObject* player = Create("Player");
    player->AddComponent<game::PawnHealth>();
    player_ = player->AddComponent<game::Player>();
}

void EnemyTest::TearDown() {
    engine_.reset();
    records_.clear();
    game::AssetManager::ResetStatics();
    game::Player::I = nullptr;
    game::GameManager::I = nullptr;
    ContentTest::TearDown();
}

game::PawnSpawner& EnemyTest::MakeSpawner(const std::string& record, engine::Vector3 position, float yaw) {
    auto data = Load<game::PawnDataBase>(record);
    records_.push_back(data);
    engine::SceneObject* object = Create(record + "Spawner");
    object->transform()->SetPositionAndRotation(position, engine::math::Euler(0.0f, yaw, 0.0f));
    auto* spawner = object->AddComponent<game::PawnSpawner>();
    spawner->spawnOn = game::ExecuteOnType::Manual;
    spawner->pawnData = engine::AssetRef<game::PawnDataBase>(data);
    return *spawner;
}

game::Enemy& EnemyTest::Spawn(const std::string& record, engine::Vector3 position,
                              std::shared_ptr<game::PawnAIData> aiData, float yaw) {
    game::PawnSpawner& spawner = MakeSpawner(record, position, yaw);
    if (aiData) {
        spawner.pawnModifiers.customAiData.enabled = true;
        spawner.pawnModifiers.customAiData.value = engine::AssetRef<game::PawnAIData>(aiData);
    }
    auto& enemy = Must(dynamic_cast<game::Enemy*>(spawner.SpawnPawn()));
    Steps(1);
    return enemy;
}

game::EnemyAI& EnemyTest::Brain(game::Enemy& enemy) {
    return Must(enemy.ai.get());
}

void EnemyTest::Seconds(float seconds) {
    Frames(static_cast<int>(seconds / FRAME + 0.5f));
}

void EnemyTest::TurnPlayer(float yaw) {
    player_->transform()->SetRotation(engine::math::Euler(0.0f, yaw, 0.0f));
}

}  // namespace enemies_test
