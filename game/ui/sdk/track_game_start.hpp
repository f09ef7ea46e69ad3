#pragma once
// A game-scene component whose creation reports the application loaded (once per process).
#include "engine/scene/component.hpp"

namespace game {

class TrackGameStart : public engine::Component {
  public:
    void Awake() override;
};

}  // namespace game
