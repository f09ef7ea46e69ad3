#pragma once
// What a pawn carries: a piece of gear in each hand and the armour pieces on its bones.
#include <vector>

#include "engine/core/object.hpp"
#include "game/core/records/armor_data.hpp"
#include "game/core/records/combat_type.hpp"
#include "game/core/records/gear_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class EquippedGear;
class ArmorPiece;
class HumanoidGraphics;
class PawnInventory;

class PawnInventory : public PawnComponent {
  public:
    // One hand: the gear instance it owns and the record it came from.
    struct EquippedGearData {
        engine::Ref<EquippedGear> equippedInstance;
        engine::Ref<GearData> data;
        bool isEquipped = false;
        PawnInventory* inventory = nullptr;
        engine::Ref<Pawn> pawn;

        void Setup(PawnInventory* owner);
        // Replaces the hand's gear with a copy of the record's in-hand template, on the
        // right hand socket when both the gear and the pawn are right-handed, else the left.
        void Set(GearData* gearData);
        void Clear(bool destroyEquippedInstance = true);
    };

    EquippedGearData rightHandGear;
    EquippedGearData leftHandGear;
    engine::Ref<HumanoidGraphics> graphics;
    std::vector<engine::Ref<ArmorPiece>> armorPieces;
    bool hasEquippedExternalWeapon = false;  // a mounted gun is the current weapon

    engine::Ref<RangedWeaponData> storedRangedWeapon;  // the player's chosen ranged weapon
    engine::Ref<MeleeWeaponData> storedMeleeWeapon;    // the player's chosen melee weapon

    // Either hand holds a melee weapon.
    bool IsMeleeEquipped() const;

    void Setup(Pawn* owner) override;
    // The record of the first hand (right, then left) holding gear of that kind, or null.
    template <class T>
    T* HeldGearData() const {
        for (const EquippedGearData* slot : {&rightHandGear, &leftHandGear}) {
            if (!slot->isEquipped || !slot->equippedInstance) continue;
            if (T* held = dynamic_cast<T*>(slot->data.get())) return held;
        }
        return nullptr;
    }
    // The live instance of the first hand (right, then left) holding gear of that kind, or
    // null.
    template <class T>
    T* HeldGear() const {
        for (const EquippedGearData* slot : {&rightHandGear, &leftHandGear}) {
            if (!slot->isEquipped) continue;
            if (T* held = dynamic_cast<T*>(slot->equippedInstance.get())) return held;
        }
        return nullptr;
    }
    // The hand of the gear's handedness takes it.
    void EquipGear(GearData* gearData);
    // Keeps the weapon as the chosen one of its kind, equips it at once when asked and saves
    // the chosen weapons when asked.
    void StoreWeapon(WeaponData* weaponData, bool equip, bool save = false);
    // The chosen weapons' names into the item save, which is saved.
    void SaveStoredWeapons();
    // The record of the weapon in the hands (right, then left), or null.
    WeaponData* HeldWeapon() const;
    // Its combat type; None without one.
    CombatType HeldWeaponType() const;
    // Forgets the worn pieces (they stay on the bones).
    void ClearArmor();
    // Fits the piece on the rig's bone of its type; without that bone nothing happens.
    void SetArmor(ArmorData* armorData);
};

}  // namespace game
