#pragma once
// What a pawn carries: a piece of gear in each hand, the weapon last drawn, the player's
// chosen (stored and saved) weapons, and the armour pieces on its bones.
#include <vector>

#include "engine/core/object.hpp"
#include "game/core/records/armor_data.hpp"
#include "game/core/records/combat_type.hpp"
#include "game/core/records/gear_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class ArmorPiece;
class HumanoidGraphics;
class IHeldGear;
class IHeldRangedWeapon;
class IHeldWeapon;
class PawnInventory;

class PawnInventory : public PawnComponent {
  public:
    // One hand: the gear instance it owns and the record it came from.
    struct EquippedGearData {
        engine::Ref<IHeldGear> equippedInstance;
        engine::Ref<GearData> data;
        bool isEquipped = false;
        PawnInventory* inventory = nullptr;
        engine::Ref<Pawn> pawn;

        void Setup(PawnInventory* owner);
        // Replaces the hand's gear with a copy of the record's in-hand template, on the
        // right hand socket when both the gear and the pawn are right-handed, else the left.
        // On the player it also draws the weapon (inspecting it when asked), makes it the
        // current weapon and the combat mode, and puts the support hand on it.
        void Set(GearData* gearData, bool inspectGear = false);
        void Clear(bool destroyEquippedInstance = true, bool updateGear = true);
    };

    EquippedGearData rightHandGear;
    EquippedGearData leftHandGear;
    engine::Ref<HumanoidGraphics> graphics;
    engine::Ref<IHeldWeapon> currentlyEquippedWeapon;  // the player's drawn weapon, or the mounted one
    // The last gear of each kind found in a hand; gear since removed reads as absent.
    engine::Ref<IHeldGear> equippedRangedWeapon;
    engine::Ref<IHeldGear> equippedMeleeWeapon;
    engine::Ref<IHeldGear> equippedShield;
    std::vector<engine::Ref<IHeldGear>> gear;                 // those three that exist, in that order
    engine::Ref<GearAnimationData> currentGearAnimationData;  // an enemy's animation set
    engine::Ref<RangedWeaponData> storedRangedWeapon;         // the player's chosen ranged weapon
    engine::Ref<MeleeWeaponData> storedMeleeWeapon;           // the player's chosen melee weapon
    bool hasEquippedShield = false;
    bool hasEquippedExternalWeapon = false;  // the current weapon is a mounted gun
    std::vector<engine::Ref<ArmorPiece>> armorPieces;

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
    // The hand of the gear's handedness takes it; then UpdateGear and the saving when asked.
    void EquipGear(GearData* gearData, bool updateEquippedWeapons = true, bool saveEquippedWeapons = false,
                   bool inspectGear = false);
    // Each record into its hand, then one UpdateGear (a spawner's equipment).
    void EquipGear(const std::vector<GearData*>& gearList, bool firstEquipTime = false);
    // Keeps the weapon as the chosen one of its kind. With equip: during play the player with
    // another weapon drawn switches to the weapon's combat mode, forced; otherwise it is drawn
    // at once. Saves the chosen weapons when asked.
    void StoreWeapon(WeaponData* weaponData, bool equip, bool save = false, bool firstTimeEquip = false);
    // The mounted gun becomes the current and the ranged weapon, is set up for this pawn with
    // its own record, and both hands are emptied (their gear destroyed).
    void EquipExternalWeapon(IHeldRangedWeapon* weapon, GearData* record);
    // The mounted gun in use in place of the hands' weapons, or null.
    IHeldWeapon* MountedWeapon() const;
    // The weapon of that kind the pawn fights with: the first hand's, else a mounted gun of
    // that kind, which takes the empty hands' place; or null.
    template <class T>
    T* WeaponInUse() const {
        if (T* held = HeldGear<T>()) return held;
        return dynamic_cast<T*>(MountedWeapon());
    }
    // Forgets the chosen weapon of that kind, then UpdateGear and saving.
    void ClearWeapon(CombatType type);
    // The chosen weapons' names into the item save, which is saved. A stored weapon that only
    // stands in for a saved one the catalogue lacks (AssetManager::IsUnavailableChoice) is
    // written over it only when it is the weapon just stored.
    void SaveStoredWeapons(const WeaponData* justStored = nullptr);
    // Finds the gear of each kind in the hands, the shield flag, an enemy's animation set and
    // whether the live current weapon is a mounted gun.
    void UpdateGear();
    // The record of the weapon in the hands (right, then left), or null.
    WeaponData* HeldWeapon() const;
    // Its combat type; None without one.
    CombatType HeldWeaponType() const;
    // Forgets the worn pieces (they stay on the bones).
    void ClearArmor();
    // Fits the piece on the rig's bone of its type; without that bone nothing happens.
    void SetArmor(ArmorData* armorData);
    // A set puts on each of its pieces, a piece itself.
    void SetArmor(ArmorDataBase* armor);
    // The sets among the entries go to SetArmorSet, the single pieces each to SetArmor.
    void SetArmor(const std::vector<ArmorDataBase*>& armorList);
    // Of the sets, the first of the current environment's gang, else the first Default set,
    // else the first; its pieces in order.
    void SetArmorSet(const std::vector<ArmorDataSet*>& sets);
};

}  // namespace game
