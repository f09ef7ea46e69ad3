#include "game/presentation/camera/game_state_camera.hpp"

namespace game {

std::optional<GameStateCamera> CameraForGameState(GameState state) {
    switch (state) {
        case GameState::MainMenu:
            return GameStateCamera{GameCameraType::MainMenu, 0.0f};
        case GameState::MainMenuIntro:
            return GameStateCamera{GameCameraType::MainMenuIntro, 0.0f};
        case GameState::Gameplay:
            return GameStateCamera{GameCameraType::FirstPerson, 1.0f};
        case GameState::GameOver:
            return GameStateCamera{GameCameraType::GameOver, 0.75f};
        case GameState::LevelComplete:
            return GameStateCamera{GameCameraType::LevelComplete, 0.75f};
        case GameState::Cutscene:
            break;
    }
    return std::nullopt;
}

}  // namespace game
