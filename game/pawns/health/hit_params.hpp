#pragma once
// One hit, as a hitter describes it to a receiver. Passed by value: a receiver's changes
// (a hitbox multiplier, armour, knock-back) never reach the sender or other receivers.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "game/pawns/health/damage_type.hpp"

namespace game {

class Pawn;
class Projectile;
class IHeldWeapon;
class MeleeWeaponData;
class ProjectileData;

struct HitParams {
    engine::Vector3 point{0.0f};                                // where the hit landed
    engine::Vector3 normal{0.0f};                               // surface normal there; effects go along it
    engine::Vector3 origin{0.0f};                               // where the hit came from
    engine::Vector3 force{0.0f};                                // the victim's push
    engine::Quaternion forceRotation = engine::math::Identity;  // extra turn of a melee push-back
    float damage = 0.0f;                                        // before hitbox multiplier and armour
    engine::Ref<Pawn> hitterPawn;
    engine::Ref<Projectile> projectile;
    engine::Ref<IHeldWeapon> weapon;
    DamageType type = DamageType::Projectile;
    bool ragdollInstantly = false;  // a killing hit makes a humanoid a ragdoll at once
    bool useDecal = true;           // a struck surface may leave a decal
    // The record of the projectile that hit, set by the projectile: what a victim's health
    // reads of the shot (decapitation, the ragdoll push-back) without reaching the projectile.
    engine::Ref<ProjectileData> projectileData;

    HitParams() = default;
    HitParams(engine::Vector3 hitPoint, engine::Vector3 hitNormal, engine::Vector3 hitOrigin,
              engine::Vector3 hitForce, engine::Quaternion hitForceRotation, float hitDamage,
              engine::Ref<Pawn> hitter, engine::Ref<Projectile> hitProjectile,
              engine::Ref<IHeldWeapon> hitWeapon, DamageType hitType, bool hitRagdollInstantly = false,
              bool hitUseDecal = true)
        : point(hitPoint),
          normal(hitNormal),
          origin(hitOrigin),
          force(hitForce),
          forceRotation(hitForceRotation),
          damage(hitDamage),
          hitterPawn(std::move(hitter)),
          projectile(std::move(hitProjectile)),
          weapon(std::move(hitWeapon)),
          type(hitType),
          ragdollInstantly(hitRagdollInstantly),
          useDecal(hitUseDecal) {}

    // The record of the melee weapon in hand that struck; none for any other hit.
    const MeleeWeaponData* MeleeWeaponRecord() const;
};

}  // namespace game
