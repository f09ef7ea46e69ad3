#pragma once
// What the player wears and fights with, and the choice of it: the live player's overrides
// for this run (a trial weapon, an offer's gear), else the catalogue's current items
// (AssetManager). A choice is put on the live player when there is one, and saved in the
// item record when asked. Nothing happens without the catalogue.
namespace game {

class HumanoidSkinData;
class MeleeWeaponData;
class RangedWeaponData;

class PlayerLoadout {
  public:
    // The override, else the catalogue's current item; null without either.
    static HumanoidSkinData* CurrentSkin();
    static MeleeWeaponData* CurrentMeleeWeapon();
    static RangedWeaponData* CurrentRangedWeapon();

    // Makes the skin (the current one when null) the player's choice: the live player wears
    // it and stores the current weapons, drawing the ranged one when there is one, else the
    // melee one. With save, the skin's asset name is stored in the item record, which is
    // saved; the current skin is not stored over an unavailable choice.
    static void SetPlayerSkin(HumanoidSkinData* skinData, bool save = true);
    // The unlocked item after (before) the current one, wrapping at the ends; the first
    // (last) when the current one is not unlocked. Nothing happens without unlocked items,
    // and for weapons without a current one. A weapon is stored and drawn by the live
    // player's inventory, which saves the choice when asked; without a player only the saved
    // choice of its kind changes.
    static void SetNextPlayerSkin(bool save = true);
    static void SetPreviousPlayerSkin(bool save = true);
    static void SetNextMeleeWeapon(bool save = true);
    static void SetPreviousMeleeWeapon(bool save = true);
    static void SetNextRangedWeapon(bool save = true);
    static void SetPreviousRangedWeapon(bool save = true);
};

}  // namespace game
