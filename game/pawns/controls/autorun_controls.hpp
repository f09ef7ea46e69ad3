#pragma once
// Automatic running toward the player's point on the level path, each physics step, halted
// while the nearest enemy is in plain view.
#include "game/pawns/controls/controls_base.hpp"

namespace game {

class AutorunControls : public ControlsBase {
  public:
    void PhysicsTick() override;

  private:
    bool NearestPawnInView() const;
};

}  // namespace game
