#include "game/ui/offers/gear_unlock.hpp"

#include "game/core/records/weapon_data.hpp"
#include "game/core/save/save.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

void UnlockOfferedGear(GearData& gear) {
    // Saved here, whatever the gear's kind: storing a weapon saves too, other gear would
    // otherwise stay unlocked only until the scene reloads.
    Save::itemData().UnlockGear(gear.key);
    Save::itemData().Save();
    auto* weapon = dynamic_cast<WeaponData*>(&gear);
    Player* player = Player::I;
    if (!weapon || !player) return;
    PlayerCombatSystem* combat = player->playerCombat.get();
    bool inHand = combat && weapon->GetType() == combat->mode;
    if (PawnInventory* inventory = player->inventory.get())
        inventory->StoreWeapon(weapon, inHand, true, false);
}

}  // namespace game
