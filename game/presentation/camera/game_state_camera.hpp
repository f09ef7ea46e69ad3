#pragma once
// The camera each game state selects, and how long the switch to it blends.
#include <optional>

#include "game/core/services/game_state.hpp"
#include "game/presentation/camera/game_camera_type.hpp"

namespace game {

struct GameStateCamera {
    GameCameraType type;
    float transitionDuration;  // 0 cuts

    bool operator==(const GameStateCamera&) const = default;
};

// None for a state that leaves the camera as it is (a cutscene switches cameras itself).
std::optional<GameStateCamera> CameraForGameState(GameState state);

}  // namespace game
