#pragma once
// The melee weapon in a pawn's hand, as the combat part swings it: its record gives the
// damage, the combo and the finisher, and its trail is drawn over a move.
#include "game/pawns/fighting/i_held_weapon.hpp"

namespace game {

class LineTrail;
class MeleeWeaponData;

class IHeldMeleeWeapon : public virtual IHeldWeapon {
  public:
    virtual MeleeWeaponData* MeleeRecord() const = 0;
    // None: the weapon draws no trail.
    virtual LineTrail* Trail() const = 0;
};

}  // namespace game
