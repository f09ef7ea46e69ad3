#include "game/pawns/props/interactive_rigidbody.hpp"

#include "engine/content/component_types.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/collision.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/pawns/health/i_hitable.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool INTERACTIVE_RIGIDBODY_REGISTERED =
    engine::ComponentTypes::Register<InteractiveRigidbody>("InteractiveRigidbody");
}  // namespace

void InteractiveRigidbody::CollisionDamageData::Describe(engine::Fields& f) {
    f("enabled", enabled);
    f("damageEnemies", damageEnemies);
    f("damagePlayer", damagePlayer);
    f("minImpactRequired", minImpactRequired);
    f("baseDamage", baseDamage);
    f("impactMultiplier", impactMultiplier);
}

void InteractiveRigidbody::Reset() {
    body = GetComponent<engine::Rigidbody>();
}

void InteractiveRigidbody::Start() {
    if (autoSetInterpolation && body) body->SetInterpolate(true);
}

void InteractiveRigidbody::Hit(HitParams hitParams) {
    if (!body) return;
    const float power = hitParams.type == DamageType::Projectile ? hitForcePower : 1.0f;
    body->AddForceAtPosition(hitParams.force * power, hitParams.point, engine::ForceMode::Force);
}

void InteractiveRigidbody::OnCollisionEnter(const engine::Collision& collision) {
    onCollisionEvent();
    if (!collisionDamage.enabled || !collision.collider) return;
    // A carried body is kinematic: its contacts push with no limit of mass, so their
    // impulses measure the other body, not a strike.
    if (body && body->isKinematic()) return;
    const float impact = engine::math::Magnitude(collision.impulse);
    if (impact <= collisionDamage.minImpactRequired) return;
    const float damage = collisionDamage.baseDamage + impact * collisionDamage.impactMultiplier;
    const engine::Vector3 origin = body ? body->worldCenterOfMass() : transform()->position();
    engine::Collider& other = *collision.collider;
    for (const engine::ContactPoint& contact : collision.contacts) {
        HitParams hit(contact.point, contact.normal, origin, collision.impulse, engine::math::Identity,
                      damage, {}, {}, {}, DamageType::Melee, false, true);
        for (IHitable* receiver : IHitable::Of(other)) receiver->Hit(hit);
        // A collider on a child, such as the player's capsule, finds its pawn on its body's object.
        Pawn* pawn = ComponentOfCollider<Pawn>(other);
        if (!pawn || !pawn->health) continue;
        const bool struck =
            pawn->type == PawnType::Enemy ? collisionDamage.damageEnemies : collisionDamage.damagePlayer;
        if (struck) pawn->health->TakeDamage(hit, DamageLocationType::Body);
    }
}

void InteractiveRigidbody::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("body", body);
    f("autoSetInterpolation", autoSetInterpolation);
    f("hitForcePower", hitForcePower);
    f("collisionDamage", collisionDamage);
}

}  // namespace game
