#include "game/pawns/pickups/ammo_pickup.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool AMMO_PICKUP_REGISTERED =
    engine::ComponentTypes::Register<AmmoPickup>("AmmoPickup");
}

void AmmoPickup::OnCollected() {}

engine::Transform* AmmoPickup::GetTargetAnimationTransform() {
    return PlayerChest();
}

void AmmoPickup::Describe(engine::Fields& f) {
    Pickup::Describe(f);
    f("amount", amount);
}

}  // namespace game
