#pragma once
// The spawned level: its data (with the spawned patterns in path order) and the level-end
// helicopter once one has registered itself.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/core/level_data.hpp"

namespace game {

class LevelCompleteHelicopter;

class Level : public engine::Component {
  public:
    LevelData data;
    engine::Ref<LevelCompleteHelicopter> levelCompleteHelicopter;
};

}  // namespace game
