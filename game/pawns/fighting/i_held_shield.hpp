#pragma once
// Held gear that is itself a hit target: a strike or a touch on it is aimed at it and at the
// pawn that bears it, whose own hitboxes a melee strike on the shield then spares.
#include "game/pawns/fighting/i_held_gear.hpp"
#include "game/pawns/health/i_hitable.hpp"

namespace game {

class IHeldShield : public virtual IHeldGear, public IHitable {
  public:
    // The pawn whose hand holds it, or null.
    virtual Pawn* Bearer() const = 0;
};

}  // namespace game
