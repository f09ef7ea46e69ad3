#pragma once
// Enemies from the shipped records, spawned through pawn spawners as a level spawns them,
// on a floor in front of a player that stands at the origin looking along +z. The game is
// in play; the shared layer masks put the floor on the ground and the pawns on the pawn
// layer, with nothing blocking the view.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "game/combat/ai/enemy_ai.hpp"
#include "game/combat/enemies/enemy.hpp"
#include "game/core/records/pawn_ai_data.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/levels/spawners/pawn_spawner.hpp"
#include "game/pawns/player/player.hpp"
#include "support/game/content_fixture.hpp"

namespace enemies_test {

constexpr int GROUND_LAYER = 0;
constexpr int VIEW_BLOCKER_LAYER = 1;
constexpr int THROWABLE_LAYER = 9;
constexpr int PAWN_LAYER = 8;
constexpr float FACING_PLAYER = 180.0f;  // the yaw of an enemy in front of the player

class EnemyTest : public testing_support::ContentTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A manual spawner of the shipped record at the position, facing the yaw.
    game::PawnSpawner& MakeSpawner(const std::string& record, engine::Vector3 position,
                                   float yaw = FACING_PLAYER);
    // One enemy of the record, spawned and activated; with an AI record it replaces the
    // record's own before activation.
    game::Enemy& Spawn(const std::string& record, engine::Vector3 position,
                       std::shared_ptr<game::PawnAIData> aiData = nullptr, float yaw = FACING_PLAYER);
    game::EnemyAI& Brain(game::Enemy& enemy);
    void Seconds(float seconds);
    void Steps(int count) { Frames(count, engine::Time::fixedDeltaTime()); }
    // Turns the player to the yaw (0: along +z, toward the enemies).
    void TurnPlayer(float yaw);

    game::Player* player_ = nullptr;
    game::GameManager* game_ = nullptr;
    std::vector<std::shared_ptr<engine::Object>> records_;
};

}  // namespace enemies_test
