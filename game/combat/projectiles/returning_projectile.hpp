#pragma once
// A returning shot (the harpoon): flies the arrow's arc and keeps its player shooter's
// combat locked until it is back. A piercing shot impales a humanoid that can be impaled,
// killing it, and drags the body back. Every ending leaves remains that fly back to the gun;
// an ending that leaves none (no template, no bone, no gun left to go back to) lets go of the
// body and the shooter at once. A shot whose gun is gone (swapped out of the hands) ends at
// once, and one put away before its end frees the shooter, so no lock outlives the shot.
#include "engine/content/asset_ref.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/combat/projectiles/ray_projectile.hpp"

namespace game {

class PawnRig;
class PawnHitbox;

class ReturningProjectile : public RayProjectile {
  public:
    static constexpr float DEFAULT_GRAVITY = 5.0f;  // m/s²
    static constexpr float IMPALING_DAMAGE = 999.0f;

    engine::AssetRef<engine::SceneObject> hitObjectPrefab;  // remains with a DeadReturningProjectile
    float gravity = DEFAULT_GRAVITY;
    bool canPinPawns = true;
    engine::Ref<PawnRig> pinnedBodyRig;
    engine::Ref<engine::Rigidbody> pinnedBodypartBody;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Vector3 gravityVelocity{0.0f};
    bool sticked = false;                            // the remains step ran
    engine::Ref<engine::Transform> goBackTransform;  // the gun's muzzle
    engine::Ref<Pawn> ownerPawn;
    engine::Ref<EquippedRangedWeapon> equipedWeapon;

    void Setup(ProjectileData* projectileRecord, Pawn* shooter, EquippedRangedWeapon* firedBy,
               float damageMultiplier) override;
    void OnFixedUpdate() override;
    // The base kill, then remains where the shot is.
    void Kill() override;
    void OnDisable() override;

    void Describe(engine::Fields& f) override;

  private:
    void Impale(PawnHitbox& hitbox);
    // Makes the remains once; false when none were made (no template, no body to seat on).
    bool MakeRemains(const engine::Vector3& point, PawnHitbox* target);
    // No remains will bring the shot back: the impaled body falls and the shooter is free.
    void LetGoWithoutRemains();
    // Once: the shooter's lock taken at set-up, unless the remains took it over.
    void ReleaseShooter();

    bool remainsMade_ = false;
    bool holdsShooterLock_ = false;
};

}  // namespace game
