#pragma once
// A shot moved by the physics: launched at the travel speed, it hits what its collider first
// touches; its range is its distance from where it started.
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/projectiles/projectile.hpp"

namespace game {

class RigidbodyProjectile : public Projectile {
  public:
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::Collider> collider;

    // Also tells the physics to ignore contacts between its collider and this one.
    void IgnoreCollider(engine::Collider* other) override;
    void Setup(ProjectileData* projectileRecord, Pawn* shooter, EquippedRangedWeapon* firedBy,
               float damageMultiplier) override;
    void OnFixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
