#pragma once
// Gear that is a weapon: its record as a weapon record, its kind, and the grip the other
// hand takes on a two-handed weapon.
#include "engine/anim/animator.hpp"
#include "game/combat/gear/equipped_gear.hpp"
#include "game/core/records/combat_type.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/utilities/optional.hpp"
#include "game/pawns/fighting/i_held_weapon.hpp"

namespace game {

class EquippedWeapon : public EquippedGear, public virtual IHeldWeapon {
  public:
    Optional<engine::Ref<engine::Transform>> supportHandPoint;
    engine::Ref<engine::Animator> animator;  // the weapon model's own
    engine::Ref<WeaponData> weaponData;      // set by Setup
    CombatType type = CombatType::None;      // set by the kind's Setup

    void Setup(Pawn* owner, GearData* data) override;
    CombatType WeaponType() const override { return type; }
    WeaponData* WeaponRecord() const override { return weaponData.get(); }
    // True when the arm is not the weapon's hand, the support grip is enabled and the
    // weapon is two-handed.
    bool RequiresArmIK(HandednessType arm) const override;
    engine::Transform* SupportHandPoint() const override {
        return supportHandPoint.enabled ? supportHandPoint.value.get() : nullptr;
    }

    void Describe(engine::Fields& f) override;
};

}  // namespace game
