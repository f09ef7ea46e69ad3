#include "game/core/services/game_manager.hpp"

#include "engine/content/component_types.hpp"
#include "game/core/services/event_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool GAME_MANAGER_REGISTERED =
    engine::ComponentTypes::Register<GameManager>("GameManager");
}

void GameManager::GameOver() {
    if (gameState == GameState::GameOver) return;
    gameState = GameState::GameOver;
    EventManager::gameOverEvent()();
}

}  // namespace game
