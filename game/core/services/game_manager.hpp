#pragma once
// The game flow's scene service: the one GameManager of the game scene and the state the
// game is in. Its runner hosts sequences that must outlive the pawn that starts them.
#include "engine/scene/component.hpp"
#include "game/core/services/game_state.hpp"

namespace game {

class GameManager : public engine::Component {
  public:
    static GameManager* I;

    GameState gameState = GameState::MainMenu;

    // Takes I; a later instance destroys its own object.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
