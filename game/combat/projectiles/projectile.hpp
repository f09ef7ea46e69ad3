#pragma once
// One shot in flight, made from a projectile record's template by a ranged weapon. It
// registers with the projectile manager, which steps it each physics step and ends it past
// its lifetime or range; a contact with a collider becomes hits on every IHitable there,
// after which it flies on (a surface that lets shots through, a piercing shot through a
// pawn) or dies. Kinds move it: a ray, a hitscan, a rigid body, an arrow, a harpoon.
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/projectile_data.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/core/utilities/optional.hpp"

namespace game {

class Pawn;
class PawnHealth;
class IHitable;
class EquippedRangedWeapon;

class Projectile : public engine::Component {
  public:
    static constexpr float DEFAULT_LIFETIME = 5.0f;
    static constexpr float DEFAULT_MAX_TRAVEL_DISTANCE = 10.0f;
    static constexpr float RICOCHET_SOUND_DISTANCE = 20.0f;

    float lifetime = DEFAULT_LIFETIME;                      // seconds; 0 dies at the first step
    float maxTravelDistance = DEFAULT_MAX_TRAVEL_DISTANCE;  // range in metres
    Optional<engine::AssetRef<engine::SceneObject>> hitEffectPrefab;
    float hitEffectOffset = 0.0f;  // along the hit normal
    engine::Ref<engine::Transform> graphicsContent;
    bool randomizeRoll = false;
    bool leaveBullethole = true;
    bool hasRicochetSound = true;
    engine::AssetRef<SoundData> projectileExplosionSound;  // plays with the hit effect
    float damage = 0.0f;                                   // set by Setup
    engine::Event<> onKillEvent;
    engine::Ref<Pawn> owner;
    engine::Ref<ProjectileData> projectileData;
    ProjectileData::ProjectileDataValues data;  // the owner kind's values of the record
    engine::Ref<EquippedRangedWeapon> weapon;   // the gun that fired it, handed to its hits
    float timeToDie = 0.0f;
    float travelledDistance = 0.0f;
    engine::Vector3 startPosition{0.0f};
    engine::Vector3 graphicsPosition{0.0f};
    bool killed = false;
    std::vector<engine::Ref<engine::Collider>> ignoredColliders;

    // One physics step of flight.
    virtual void OnFixedUpdate() {}
    // Per-frame smoothing of the visible part.
    virtual void Interpolate() {}
    // Takes the owner's values and damage, registers with the manager, tells the shot made
    // and rolls the visible part when asked.
    virtual void Setup(ProjectileData* projectileRecord, Pawn* shooter, EquippedRangedWeapon* firedBy,
                       float damageMultiplier);
    // Once: raises onKillEvent, leaves the manager and goes to the trash, disabled.
    virtual void Kill();
    void Kill(engine::Vector3 point, engine::Vector3 normal);
    virtual void IgnoreCollider(engine::Collider* collider);
    // Ignores every hitbox collider of the pawn's group.
    virtual void IgnorePawn(PawnHealth* health);
    virtual void HitPawn(Pawn* pawn, engine::Vector3 point, engine::Vector3 normal);
    // Hits every IHitable of the collider (or, without one, of its body's object); returns
    // them. Kills the projectile unless a target let it fly on; an ignored collider is no hit.
    std::vector<IHitable*> CollisionHit(engine::Collider* collider, engine::Vector3 point,
                                        engine::Vector3 normal, engine::Vector3 force);

    void Describe(engine::Fields& f) override;

  protected:
    bool IsIgnored(const engine::Collider* collider) const;

  private:
    void RicochetSound() const;
    void HitEffect(const engine::Vector3& point, const engine::Vector3& normal) const;
};

}  // namespace game
