#include "game/combat/gear/equipped_weapon.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool EQUIPPED_WEAPON_REGISTERED =
    engine::ComponentTypes::Register<EquippedWeapon>("EquippedWeapon");
}

void EquippedWeapon::Setup(Pawn* owner, GearData* data) {
    weaponData = dynamic_cast<WeaponData*>(data);
    EquippedGear::Setup(owner, data);
}

bool EquippedWeapon::RequiresArmIK(HandednessType arm) const {
    return gearData && arm != gearData->handedness && supportHandPoint.enabled && gearData->twoHanded;
}

void EquippedWeapon::Describe(engine::Fields& f) {
    EquippedGear::Describe(f);
    f("supportHandPoint", supportHandPoint);
    f("animator", animator);
}

}  // namespace game
