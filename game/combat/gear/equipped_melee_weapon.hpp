#pragma once
// A melee weapon in a pawn's hand; the combat system swings it and drives its trail.
#include "game/combat/gear/equipped_weapon.hpp"
#include "game/pawns/fighting/i_held_melee_weapon.hpp"
#include "game/presentation/effects/line_trail.hpp"

namespace game {

class EquippedMeleeWeapon : public EquippedWeapon, public virtual IHeldMeleeWeapon {
  public:
    engine::Ref<LineTrail> trail;                  // none: the weapon draws no trail
    engine::Ref<MeleeWeaponData> meleeWeaponData;  // set by Setup

    void Setup(Pawn* owner, GearData* data) override;
    MeleeWeaponData* MeleeRecord() const override { return meleeWeaponData.get(); }
    LineTrail* Trail() const override { return trail.get(); }

    void Describe(engine::Fields& f) override;
};

}  // namespace game
