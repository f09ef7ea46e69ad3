#include "game/pawns/health/hit_params.hpp"

#include "game/combat/gear/equipped_melee_weapon.hpp"

namespace game {

const MeleeWeaponData* HitParams::MeleeWeaponRecord() const {
    const auto* melee = dynamic_cast<const EquippedMeleeWeapon*>(weapon.get());
    return melee && melee->type == CombatType::Melee ? melee->meleeWeaponData.get() : nullptr;
}

}  // namespace game
