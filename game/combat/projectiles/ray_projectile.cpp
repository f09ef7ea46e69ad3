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
    const std::optional<engine::RaycastHit> hit =
        engine::Physics::Raycast(previousPosition, t->forward(), length + travelDistance, HitMask());
    if (!hit || !hit->collider) return;
    const engine::Vector3 force =
        travelDistance > 0.0f ? engine::math::Normalize(step) * data.pushBack : engine::Vector3(0.0f);
    CollisionHit(hit->collider.get(), hit->point, hit->normal, force);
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
