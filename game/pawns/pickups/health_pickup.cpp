#include "game/pawns/pickups/health_pickup.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool HEALTH_PICKUP_REGISTERED =
    engine::ComponentTypes::Register<HealthPickup>("HealthPickup");
}

void HealthPickup::OnCollected() {
    Player* player = Player::I;
    PawnHealth* health = player ? player->health.get() : nullptr;
    if (health) health->Heal(healAmount);
}

engine::Transform* HealthPickup::GetTargetAnimationTransform() {
    return PlayerChest();
}

void HealthPickup::Describe(engine::Fields& f) {
    Pickup::Describe(f);
    f("healAmount", healAmount);
}

}  // namespace game
