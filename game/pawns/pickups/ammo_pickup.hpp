#pragma once
// Ammunition: it flies into the player's chest; weapons keep no ammunition count, so it only goes.
#include "game/pawns/pickups/pickup.hpp"

namespace game {

class AmmoPickup : public Pickup {
  public:
    float amount = 5.0f;

    void Describe(engine::Fields& f) override;

  protected:
    void OnCollected() override;
    // The player rig's chest.
    engine::Transform* GetTargetAnimationTransform() override;
};

}  // namespace game
