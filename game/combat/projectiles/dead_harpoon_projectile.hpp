#pragma once
// Harpoon remains: returning remains that draw the gun's rope line to their centre while
// they fly back, and put the rope back into the gun when they arrive.
#include "game/combat/projectiles/dead_returning_projectile.hpp"

namespace game {

class ReturningHarpoonData;

class DeadHarpoonProjectile : public DeadReturningProjectile {
  public:
    void Setup(engine::Transform* goBack, Pawn* owner, EquippedRangedWeapon* weapon,
               engine::Rigidbody* pinned) override;
    void Update() override;
    void OnCameBack() override;

  private:
    ReturningHarpoonData* Rope() const;
};

}  // namespace game
