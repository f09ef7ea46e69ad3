#pragma once
// The ordinary bullet: straight steps along its forward axis, each swept by one ray that
// reaches `length` beyond the step; only the first collider along it counts. The arrow and
// the returning kinds fly a falling arc on their rigid body instead of straight steps.
#include <optional>

#include "engine/physics/layers.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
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
    // One step of a falling arc: the straight part at the travel speed (which alone counts
    // toward the range) plus the fall, the body set on its new position and turned along it.
    void ArcStep(engine::Rigidbody* body, float gravity, engine::Vector3& gravityVelocity);
    // The ray over this step and `length` beyond, on the owner's hitables.
    std::optional<engine::RaycastHit> Sweep() const;
    // The force of this step's hit: along the step, of the values' push-back.
    engine::Vector3 StepForce() const;
};

}  // namespace game
