#pragma once

namespace game {

enum class GameCameraType {
    FirstPerson = 0,
    MainMenu = 1,
    GameOver = 2,
    LevelComplete = 3,
    MainMenuIntro = 4,
    Cutscene = 5
};

}  // namespace game
