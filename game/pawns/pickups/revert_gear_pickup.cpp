#include "game/pawns/pickups/revert_gear_pickup.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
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
    LevelManager* levels = LevelManager::I;
    Level* level = levels ? levels->currentLevel.get() : nullptr;
    return level && level->currentLevelLootBoxGearData;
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
