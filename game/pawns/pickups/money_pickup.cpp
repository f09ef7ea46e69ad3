#include "game/pawns/pickups/money_pickup.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/services/i_level_service.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MONEY_PICKUP_REGISTERED =
    engine::ComponentTypes::Register<MoneyPickup>("MoneyPickup");
}

void MoneyPickup::OnCollected() {
    if (ILevelService* level = ILevelService::Current()) level->AddCollectedMoney(amount);
}

engine::Transform* MoneyPickup::GetTargetAnimationTransform() {
    return PlayerChest();
}

void MoneyPickup::Describe(engine::Fields& f) {
    Pickup::Describe(f);
    f("amount", amount);
}

}  // namespace game
