#include "game/pawns/health/hit_params.hpp"

#include "game/pawns/fighting/i_held_melee_weapon.hpp"

namespace game {

const MeleeWeaponData* HitParams::MeleeWeaponRecord() const {
    const auto* melee = dynamic_cast<const IHeldMeleeWeapon*>(weapon.get());
    return melee && melee->WeaponType() == CombatType::Melee ? melee->MeleeRecord() : nullptr;
}

}  // namespace game
