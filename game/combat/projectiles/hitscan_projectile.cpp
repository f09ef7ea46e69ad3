#include "game/combat/projectiles/hitscan_projectile.hpp"

#include <memory>

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/material.hpp"
#include "engine/runtime/engine.hpp"
#include "game/combat/projectiles/projectile_manager.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool HITSCAN_PROJECTILE_REGISTERED =
    engine::ComponentTypes::Register<HitscanProjectile>("HitscanProjectile");
constexpr const char* LINE_COLOR = "_Color";
}  // namespace

void HitscanProjectile::Setup(ProjectileData* projectileRecord, Pawn* shooter, EquippedRangedWeapon* firedBy,
                              float damageMultiplier) {
    Projectile::Setup(projectileRecord, shooter, firedBy, damageMultiplier);
    const engine::Vector3 start = transform()->position();
    const engine::Vector3 forward = transform()->forward();
    const engine::LayerMask mask =
        owner ? owner->hitablesLayers : engine::LayerMask(engine::LayerMask::ALL_LAYERS);
    engine::Vector3 end = start + forward * MAX_RAY_DISTANCE;
    if (const std::optional<engine::RaycastHit> hit =
            engine::Physics::Raycast(start, forward, MAX_RAY_DISTANCE, mask);
        hit && hit->collider) {
        end = hit->point;
        const engine::Vector3 towards = hit->point - start;
        const float distance = engine::math::Magnitude(towards);
        CollisionHit(hit->collider.get(), hit->point, hit->normal,
                     distance > 0.0f ? towards / distance : engine::Vector3(0.0f));
    } else {
        Kill();
    }
    if (lineRenderer) lineRenderer->SetPositions({start, end});
}

void HitscanProjectile::Kill() {
    if (killed) return;
    killed = true;
    if (ProjectileManager::I) ProjectileManager::I->RemoveProjectile(this);
    if (gameObject()->activeInHierarchy()) {
        StartSequence(FadeSequence());
    } else {
        engine::Destroy(gameObject());
    }
}

engine::Sequence HitscanProjectile::FadeSequence() {
    const std::shared_ptr<engine::Material> material = lineRenderer ? lineRenderer->material() : nullptr;
    const engine::Color start = material ? material->GetColor(LINE_COLOR) : engine::Color();
    engine::Color clear = start;
    clear.a = 0.0f;
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime() / FADE_DURATION;
        if (material) material->SetColor(LINE_COLOR, engine::Color::Lerp(start, clear, t));
        co_yield nullptr;
    }
    engine::Destroy(gameObject());
}

void HitscanProjectile::Describe(engine::Fields& f) {
    Projectile::Describe(f);
    f("lineRenderer", lineRenderer);
}

}  // namespace game
