#include "game/pawns/pickups/revert_gear_pickup.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/services/i_level_service.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool REVERT_GEAR_PICKUP_REGISTERED =
    engine::ComponentTypes::Register<RevertGearPickup>("RevertGearPickup");
}

void RevertGearPickup::Setup(GearData* data) {
    gearData = data;
    if (engine::Transform* holder = modelHolder.get()) {
        for (int i = holder->childCount() - 1; i >= 0; --i)
            engine::Destroy(holder->GetChild(i)->gameObject());
    }
    ShowGearModel(modelHolder.get(), data);
}

bool RevertGearPickup::IsAvailable() const {
    const ILevelService* level = ILevelService::Current();
    return level && level->LootBoxGear();
}

void RevertGearPickup::OnCollected() {
    auto* weapon = dynamic_cast<WeaponData*>(gearData.get());
    Player* player = Player::I;
    PawnInventory* inventory = player ? player->inventory.get() : nullptr;
    if (weapon && inventory)
        inventory->StoreWeapon(weapon, weapon->GetType() == inventory->HeldWeaponType(), true);
}

void RevertGearPickup::Describe(engine::Fields& f) {
    Pickup::Describe(f);
    f("modelHolder", modelHolder);
}

}  // namespace game
