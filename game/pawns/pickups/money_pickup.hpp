#pragma once
// A coin: it flies into the player's chest and adds its amount to the level's collected money.
#include "game/pawns/pickups/pickup.hpp"

namespace game {

class MoneyPickup : public Pickup {
  public:
    int amount = 1;

    void Describe(engine::Fields& f) override;

  protected:
    void OnCollected() override;
    // The player rig's chest.
    engine::Transform* GetTargetAnimationTransform() override;
};

}  // namespace game
