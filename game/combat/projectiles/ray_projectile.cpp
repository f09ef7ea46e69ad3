#include "game/combat/projectiles/ray_projectile.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/reflect/fields.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool RAY_PROJECTILE_REGISTERED =
    engine::ComponentTypes::Register<RayProjectile>("RayProjectile");
}

void RayProjectile::Setup(ProjectileData* projectileRecord, Pawn* shooter, EquippedRangedWeapon* firedBy,
                          float damageMultiplier) {
    Projectile::Setup(projectileRecord, shooter, firedBy, damageMultiplier);
    previousPosition = transform()->position();
}

engine::LayerMask RayProjectile::HitMask() const {
    return owner ? owner->hitablesLayers : engine::LayerMask::ALL_LAYERS;
}

void RayProjectile::OnFixedUpdate() {
    engine::Transform* t = transform();
    previousPosition = t->position();
    travelDistance = data.travelSpeed * engine::Time::fixedDeltaTime();
    step = t->rotation() * engine::Vector3(0.0f, 0.0f, travelDistance);
    t->SetPosition(previousPosition + step);
    travelledDistance += travelDistance;
    const std::optional<engine::RaycastHit> hit = Sweep();
    if (!hit || !hit->collider) return;
    CollisionHit(hit->collider.get(), hit->point, hit->normal, StepForce());
}

std::optional<engine::RaycastHit> RayProjectile::Sweep() const {
    return engine::Physics::Raycast(previousPosition, transform()->forward(), length + travelDistance,
                                    HitMask());
}

engine::Vector3 RayProjectile::StepForce() const {
    const float stepLength = engine::math::Magnitude(step);
    return stepLength > 0.0f ? step / stepLength * data.pushBack : engine::Vector3(0.0f);
}

void RayProjectile::ArcStep(engine::Rigidbody* body, float gravity, engine::Vector3& gravityVelocity) {
    engine::Transform* t = transform();
    const float dt = engine::Time::fixedDeltaTime();
    previousPosition = body ? body->position() : t->position();
    const engine::Quaternion rotation = body ? body->rotation() : t->rotation();
    travelDistance = data.travelSpeed * dt;
    step = rotation * engine::Vector3(0.0f, 0.0f, travelDistance);
    gravityVelocity.y -= gravity * dt;
    step += gravityVelocity * dt;
    travelledDistance += travelDistance;
    const engine::Vector3 next = previousPosition + step;
    const engine::Quaternion along = engine::math::LookRotation(next - previousPosition);
    if (body) {
        body->SetPosition(next);
        body->MovePosition(next);
        body->SetRotation(along);
    } else {
        t->SetPosition(next);
        t->SetRotation(along);
    }
}

void RayProjectile::Interpolate() {
    const float fixedStep = engine::Time::fixedDeltaTime();
    const float f =
        fixedStep > 0.0f
            ? std::clamp((engine::Time::time() - engine::Time::fixedTime()) / fixedStep, 0.0f, 1.0f)
            : 1.0f;
    graphicsPosition = engine::math::Lerp(previousPosition, transform()->position(), f);
    if (graphicsContent) graphicsContent->SetPosition(graphicsPosition);
}

void RayProjectile::Describe(engine::Fields& f) {
    Projectile::Describe(f);
    f("length", length);
}

}  // namespace game
