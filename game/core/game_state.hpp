#pragma once
// The game's states; each opens one screen and selects one camera.

namespace game {

enum class GameState {
    MainMenu = 0,
    Gameplay = 1,
    GameOver = 2,
    LevelComplete = 3,
    Cutscene = 4,
    MainMenuIntro = 5
};

}  // namespace game
