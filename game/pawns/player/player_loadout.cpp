#include "game/pawns/player/player_loadout.hpp"

#include "game/core/records/pawn_skin_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/graphics/pawn_graphics.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
void ChooseWeapon(WeaponData* weapon, bool save) {
    if (!weapon) return;
    // With a player the inventory stores, draws and saves the choice; without one (menus
    // before the scene has its player) only the saved choice changes.
    PawnInventory* inventory = Player::I ? Player::I->inventory.get() : nullptr;
    if (inventory) {
        inventory->StoreWeapon(weapon, true, save, false);
        return;
    }
    if (!save) return;
    Save::ItemSaveData& items = Save::itemData();
    if (weapon->GetType() == CombatType::Melee) items.currentPlayerMeleeWeapon = weapon->name();
    if (weapon->GetType() == CombatType::Ranged) items.currentPlayerRangedWeapon = weapon->name();
    items.Save();
}

template <class T>
void CycleWeapon(const ItemTable<T>& unlocked, T* current, bool forward, bool save) {
    if (current) ChooseWeapon(unlocked.Next(current->key, forward), save);
}

void CycleSkin(bool forward, bool save) {
    if (!AssetManager::I) return;
    HumanoidSkinData* current = PlayerLoadout::CurrentSkin();
    if (HumanoidSkinData* next =
            AssetManager::I->UnlockedPlayerSkins().Next(current ? current->key : "", forward))
        PlayerLoadout::SetPlayerSkin(next, save);
}
}  // namespace

HumanoidSkinData* PlayerLoadout::CurrentSkin() {
    if (Player::I && Player::I->skinOverride) return Player::I->skinOverride.get();
    return AssetManager::I ? AssetManager::I->GetCurrentPlayerSkin() : nullptr;
}

MeleeWeaponData* PlayerLoadout::CurrentMeleeWeapon() {
    if (Player::I && Player::I->meleeWeaponOverride) return Player::I->meleeWeaponOverride.get();
    return AssetManager::I ? AssetManager::I->GetCurrentMeleeWeapon() : nullptr;
}

RangedWeaponData* PlayerLoadout::CurrentRangedWeapon() {
    if (Player::I && Player::I->rangedWeaponOverride) return Player::I->rangedWeaponOverride.get();
    return AssetManager::I ? AssetManager::I->GetCurrentRangedWeapon() : nullptr;
}

void PlayerLoadout::SetPlayerSkin(HumanoidSkinData* skinData, bool save) {
    const AssetManager* assets = AssetManager::I;
    if (!assets) return;
    const bool chosen = skinData != nullptr;
    if (!skinData) skinData = CurrentSkin();
    if (Player* player = Player::I) {
        // An empty catalogue leaves the player's skin as it is.
        if (player->graphics && skinData) player->graphics->SetSkin(skinData);
        if (PawnInventory* inventory = player->inventory.get()) {
            // The ranged weapon is drawn when there is one, else the melee weapon.
            RangedWeaponData* ranged = CurrentRangedWeapon();
            if (MeleeWeaponData* melee = CurrentMeleeWeapon()) {
                inventory->StoreWeapon(melee, !ranged, false);
            } else {
                inventory->ClearWeapon(CombatType::Melee);
            }
            if (ranged) {
                inventory->StoreWeapon(ranged, true, false);
            } else {
                inventory->ClearWeapon(CombatType::Ranged);
            }
        }
    }
    if (!skinData || !save) return;
    Save::ItemSaveData& items = Save::itemData();
    if (!chosen && assets->IsUnavailableChoice(items.currentPlayerSkin)) return;
    items.currentPlayerSkin = skinData->name();
    items.Save();
}

void PlayerLoadout::SetNextPlayerSkin(bool save) {
    CycleSkin(true, save);
}

void PlayerLoadout::SetPreviousPlayerSkin(bool save) {
    CycleSkin(false, save);
}

void PlayerLoadout::SetNextMeleeWeapon(bool save) {
    if (AssetManager::I)
        CycleWeapon(AssetManager::I->UnlockedMeleeWeapons(), CurrentMeleeWeapon(), true, save);
}

void PlayerLoadout::SetPreviousMeleeWeapon(bool save) {
    if (AssetManager::I)
        CycleWeapon(AssetManager::I->UnlockedMeleeWeapons(), CurrentMeleeWeapon(), false, save);
}

void PlayerLoadout::SetNextRangedWeapon(bool save) {
    if (AssetManager::I)
        CycleWeapon(AssetManager::I->UnlockedRangedWeapons(), CurrentRangedWeapon(), true, save);
}

void PlayerLoadout::SetPreviousRangedWeapon(bool save) {
    if (AssetManager::I)
        CycleWeapon(AssetManager::I->UnlockedRangedWeapons(), CurrentRangedWeapon(), false, save);
}

}  // namespace game
