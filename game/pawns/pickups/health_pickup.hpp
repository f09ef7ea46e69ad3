#pragma once
// A health pack: it flies into the player's chest and heals the player, whatever its health.
#include "game/pawns/pickups/pickup.hpp"

namespace game {

class HealthPickup : public Pickup {
  public:
    float healAmount = 25.0f;

    void Describe(engine::Fields& f) override;

  protected:
    void OnCollected() override;
    // The player rig's chest.
    engine::Transform* GetTargetAnimationTransform() override;
};

}  // namespace game
