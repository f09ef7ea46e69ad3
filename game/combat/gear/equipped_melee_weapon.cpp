#include "game/combat/gear/equipped_melee_weapon.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool EQUIPPED_MELEE_WEAPON_REGISTERED =
    engine::ComponentTypes::Register<EquippedMeleeWeapon>("EquippedMeleeWeapon");
}

void EquippedMeleeWeapon::Setup(Pawn* owner, GearData* data) {
    meleeWeaponData = dynamic_cast<MeleeWeaponData*>(data);
    type = CombatType::Melee;
    EquippedWeapon::Setup(owner, data);
}

void EquippedMeleeWeapon::Describe(engine::Fields& f) {
    EquippedWeapon::Describe(f);
    f("trail", trail);
}

}  // namespace game
