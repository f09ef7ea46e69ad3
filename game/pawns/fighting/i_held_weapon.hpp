#pragma once
// Held gear that is a weapon: its kind, which the player's combat mode and the attack a touch
// makes follow, its record, and the grip a two-handed weapon offers the other hand.
#include "game/core/records/combat_type.hpp"
#include "game/pawns/fighting/i_held_gear.hpp"

namespace engine {
class Transform;
}

namespace game {

enum class HandednessType;
class WeaponData;

class IHeldWeapon : public virtual IHeldGear {
  public:
    // None until the kind's set-up.
    virtual CombatType WeaponType() const = 0;
    virtual WeaponData* WeaponRecord() const = 0;
    // The arm is not the weapon's hand, and the weapon is two-handed with its grip enabled.
    virtual bool RequiresArmIK(HandednessType arm) const = 0;
    // Where the other hand takes the weapon; null without an enabled grip.
    virtual engine::Transform* SupportHandPoint() const = 0;
};

}  // namespace game
