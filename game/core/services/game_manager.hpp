#pragma once
// The game flow's scene service: the one GameManager of the game scene and the state the
// game is in. Its runner hosts sequences that must outlive the pawn that starts them.
#include "game/core/services/game_state.hpp"
#include "game/core/services/scene_service.hpp"

namespace game {

class GameManager : public SceneService<GameManager> {
  public:
    GameState gameState = GameState::MainMenu;

    // The player died: once, into GameOver, raising the game-over event.
    void GameOver();
};

}  // namespace game
