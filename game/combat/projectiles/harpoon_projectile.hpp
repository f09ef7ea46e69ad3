#pragma once
// A harpoon: a returning shot whose gun draws a rope line to it while it flies.
#include "game/combat/projectiles/returning_projectile.hpp"

namespace game {

class HarpoonProjectile : public ReturningProjectile {
  public:
    void Setup(ProjectileData* projectileRecord, Pawn* shooter, EquippedRangedWeapon* firedBy,
               float damageMultiplier) override;
    void OnFixedUpdate() override;
};

}  // namespace game
