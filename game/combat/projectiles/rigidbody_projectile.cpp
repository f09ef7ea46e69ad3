#include "game/combat/projectiles/rigidbody_projectile.hpp"

#include "engine/content/component_types.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool RIGIDBODY_PROJECTILE_REGISTERED =
    engine::ComponentTypes::Register<RigidbodyProjectile>("RigidbodyProjectile");
}

void RigidbodyProjectile::IgnoreCollider(engine::Collider* other) {
    Projectile::IgnoreCollider(other);
    if (collider && other) engine::Physics::IgnoreCollision(*collider, *other);
}

void RigidbodyProjectile::Setup(ProjectileData* projectileRecord, Pawn* shooter,
                                EquippedRangedWeapon* firedBy, float damageMultiplier) {
    Projectile::Setup(projectileRecord, shooter, firedBy, damageMultiplier);
    if (body) body->SetVelocity(transform()->rotation() * engine::Vector3(0.0f, 0.0f, data.travelSpeed));
}

void RigidbodyProjectile::OnFixedUpdate() {
    travelledDistance = engine::math::Distance(startPosition, transform()->position());
}

void RigidbodyProjectile::OnCollisionEnter(const engine::Collision& collision) {
    if (killed || !collision.collider || collision.contacts.empty()) return;
    const engine::ContactPoint& contact = collision.contacts.front();
    const engine::Vector3 velocity = body ? body->velocity() : engine::Vector3(0.0f);
    const float speed = engine::math::Magnitude(velocity);
    CollisionHit(collision.collider, contact.point, contact.normal,
                 speed > 0.0f ? velocity / speed : engine::Vector3(0.0f));
}

void RigidbodyProjectile::Describe(engine::Fields& f) {
    Projectile::Describe(f);
    f("body", body);
    f("collider", collider);
}

}  // namespace game
