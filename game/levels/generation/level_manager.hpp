#pragma once
// The level service of the game scene. So far it holds the spawned level.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace game {

class Level;

class LevelManager : public engine::Component {
  public:
    static LevelManager* I;

    // Absent before a level is built.
    engine::Ref<Level> currentLevel;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
