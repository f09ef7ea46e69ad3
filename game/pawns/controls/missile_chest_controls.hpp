#pragma once
// The missile-chest game's scheme: the player stands still, swipes do nothing, and every other
// touch reaches the chest combat controls, which fire only at a closed chest.
#include "game/pawns/controls/controls_base.hpp"

namespace game {

class MissileChestControls : public ControlsBase {
  public:
    void Setup(PlayerControls* owner) override;
    // Nothing while the pawn's own lock is held.
    void Tick() override;
};

}  // namespace game
