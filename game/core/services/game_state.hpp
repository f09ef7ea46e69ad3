#pragma once

namespace game {

// The state of the game flow; each opens its screen and picks its camera.
enum class GameState {
    MainMenu = 0,
    Gameplay = 1,
    GameOver = 2,
    LevelComplete = 3,
    Cutscene = 4,
    MainMenuIntro = 5
};

}  // namespace game
