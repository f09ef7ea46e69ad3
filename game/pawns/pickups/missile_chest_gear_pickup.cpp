#include "game/pawns/pickups/missile_chest_gear_pickup.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MISSILE_CHEST_GEAR_PICKUP_REGISTERED =
    engine::ComponentTypes::Register<MissileChestGearPickup>("MissileChestGearPickup");
}

void MissileChestGearPickup::Setup(RangedWeaponData* rocketWeapon) {
    if (!IsAvailable()) return;
    RocketWeapon = rocketWeapon;
    ShowGearModel(modelHolder.get(), rocketWeapon);
}

void MissileChestGearPickup::OnCollected() {
    Player* player = Player::I;
    PawnInventory* inventory = player ? player->inventory.get() : nullptr;
    if (inventory) inventory->StoreWeapon(RocketWeapon.get(), true, false);
}

void MissileChestGearPickup::Describe(engine::Fields& f) {
    Pickup::Describe(f);
    f("modelHolder", modelHolder);
}

}  // namespace game
