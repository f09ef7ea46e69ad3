#pragma once
// The effects service of the game scene: hit effects are made under its object, so that
// they go with the scene and never with what was hit.
#include "game/core/services/scene_service.hpp"

namespace game {

class Effects : public SceneService<Effects> {};

}  // namespace game
