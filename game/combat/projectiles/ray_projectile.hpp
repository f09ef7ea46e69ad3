#pragma once
// The ordinary bullet: straight steps along its forward axis, each swept by one ray that
// reaches `length` beyond the step; only the first collider along it counts.
#include "engine/physics/layers.hpp"
#include "game/combat/projectiles/projectile.hpp"

namespace game {

class RayProjectile : public Projectile {
  public:
    float length = 1.0f;  // how far the ray reaches beyond the step
    float travelDistance = 0.0f;
    engine::Vector3 previousPosition{0.0f};
    engine::Vector3 step{0.0f};

    void Setup(ProjectileData* projectileRecord, Pawn* shooter, EquippedRangedWeapon* firedBy,
               float damageMultiplier) override;
    void OnFixedUpdate() override;
    // The visible part between the last two stepped positions.
    void Interpolate() override;

    void Describe(engine::Fields& f) override;

  protected:
    engine::LayerMask HitMask() const;
};

}  // namespace game
