#include "game/pawns/pickups/gear_pickup.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/i_level_service.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool GEAR_PICKUP_REGISTERED =
    engine::ComponentTypes::Register<GearPickup>("GearPickup");

GearData* LootBoxGear() {
    const ILevelService* level = ILevelService::Current();
    return level ? level->LootBoxGear() : nullptr;
}
}  // namespace

void GearPickup::Setup() {
    if (customGearData) {
        gearData = customGearData.get();
        isCustomGearData = true;
    } else {
        if (!IsAvailable()) return;
        isCustomGearData = false;
        gearData = LootBoxGear();
        if (Player* player = Player::I; player && gearData) player->gearFound = gearData->name();
    }
    ShowGearModel(modelHolder.get(), gearData.get());
}

bool GearPickup::IsAvailable() const {
    return LootBoxGear() != nullptr;
}

void GearPickup::Enter(Pawn* pawn) {
    if (gearData) Pickup::Enter(pawn);
}

void GearPickup::OnCollected() {
    auto* weapon = dynamic_cast<WeaponData*>(gearData.get());
    Player* player = Player::I;
    PawnInventory* inventory = player ? player->inventory.get() : nullptr;
    if (!weapon || !inventory) return;
    if (isCustomGearData) {
        Save::itemData().UnlockGear(weapon->key);
        inventory->StoreWeapon(weapon, true, true);
    } else {
        inventory->StoreWeapon(weapon, weapon->GetType() == inventory->HeldWeaponType(), false);
    }
}

void GearPickup::Describe(engine::Fields& f) {
    Pickup::Describe(f);
    f("modelHolder", modelHolder);
    f("customGearData", customGearData);
}

}  // namespace game
