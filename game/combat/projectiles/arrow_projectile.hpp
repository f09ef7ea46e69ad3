#pragma once
// An arrow: flies a falling arc and sticks where it stops as remains. Killing a humanoid
// that can be impaled with a body shot pins the body to the arrow; an arrow that flies on
// carries it, and the body is hung on the remains where the arrow finally stops.
#include "engine/content/asset_ref.hpp"
#include "engine/physics/joints.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/combat/projectiles/ray_projectile.hpp"

namespace game {

class PawnRig;
class PawnHitbox;
class DeadProjectile;

class ArrowProjectile : public RayProjectile {
  public:
    static constexpr float DEFAULT_GRAVITY = 5.0f;       // m/s²
    static constexpr float STUCK_JITTER = 5.0f;          // degrees either way, in pitch and yaw
    static constexpr float PINNED_CHEST_OFFSET = 0.25f;  // metres behind the remains' centre

    engine::AssetRef<engine::SceneObject> hitObjectPrefab;  // remains with a DeadProjectile
    float gravity = DEFAULT_GRAVITY;
    bool canPinPawns = true;
    engine::Ref<PawnRig> pinnedBodyRig;
    engine::Ref<engine::FixedJoint> pinnedBodypartJoint;
    engine::Ref<engine::Rigidbody> pinnedBodypartBody;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Vector3 gravityVelocity{0.0f};
    bool sticked = false;  // remains were made

    void Setup(ProjectileData* projectileRecord, Pawn* shooter, EquippedRangedWeapon* firedBy,
               float damageMultiplier) override;
    void OnFixedUpdate() override;

    void Describe(engine::Fields& f) override;

  private:
    void ArrowSweep();
    void Pin(PawnHitbox& hitbox);
    void MakeRemains(const engine::Vector3& point, IHitable* target, engine::Collider* collider);
    void SeatOnBone(const engine::Vector3& point, const PawnHitbox& hitbox,
                    const DeadProjectile* remainsTemplate);
    void HangPinnedBody(DeadProjectile& remains);
};

}  // namespace game
