#include "game/pawns/physics/humanoid_body.hpp"

#include <cmath>

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/transform.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/shared_layers.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/props/surface.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool HUMANOID_BODY_REGISTERED =
    engine::ComponentTypes::Register<HumanoidBody>("HumanoidBody");
}

void HumanoidBody::Setup(Pawn* owner) {
    PawnBody::Setup(owner);
    graphics = dynamic_cast<HumanoidGraphics*>(owner->graphics.get());
}

std::optional<engine::RaycastHit> HumanoidBody::DetectGround() {
    const engine::Vector3 origin =
        colliders && colliders->center ? colliders->center->position() : transform()->position();
    const engine::Vector3 down(0.0f, -1.0f, 0.0f);
    const engine::LayerMask mask = SharedLayers().ground;
    auto hit = engine::Physics::Raycast(origin, down, GROUND_CAST_DISTANCE, mask);
    if (hit && transform()->position().y < hit->point.y + STAND_HEIGHT_TOLERANCE) return hit;
    const float radius =
        (colliders ? colliders->groundCastRadius : PawnColliderGroup::DEFAULT_GROUND_CAST_RADIUS) -
        SPHERE_CAST_SHRINK;
    return engine::Physics::SphereCast(origin, radius, down, GROUND_CAST_DISTANCE, mask);
}

Surface* HumanoidBody::GetGroundSurface(engine::Collider* collider) {
    if (!collider) return nullptr;
    if (engine::Rigidbody* body = collider->attachedRigidbody()) return body->GetComponent<Surface>();
    return collider->GetComponent<Surface>();
}

void HumanoidBody::LimitVelocity(engine::Vector3& velocity, float maxVel) {
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    if (speed <= maxVel) return;
    const float k = speed > 0.0f ? maxVel / speed : 0.0f;
    velocity.x *= k;
    velocity.z *= k;
}

void HumanoidBody::OnFixedUpdate() {
    if (!rigidbody || rigidbody->isKinematic() || !isDynamic) return;
    const float dt = engine::Time::fixedDeltaTime();
    std::optional<engine::RaycastHit> hit = DetectGround();
    groundFound = hit.has_value();
    groundHit = hit ? *hit : engine::RaycastHit{};
    engine::Vector3 v = rigidbody->velocity();
    const engine::Vector3 position = transform()->position();
    const bool standing = v.y <= MAX_STANDING_RISE_SPEED && groundFound &&
                          position.y < groundHit.point.y + STAND_HEIGHT_TOLERANCE;
    if (standing) {
        groundPoint = groundHit.point;
        groundNormal = groundHit.normal;
        groundAngle = 90.0f - 90.0f * groundNormal.y;
        engine::Collider* hitCollider = groundHit.collider.get();
        if (hitCollider != groundDataCollider.get()) {
            groundDataSurface = GetGroundSurface(hitCollider);
            groundDataCollider = hitCollider;
        }
        // Taken from the cache on every step on ground, so a landing on the collider the
        // pawn left knows its surface again.
        groundSurface = groundDataSurface;
        if (grounded) {
            // Moving the body also moves every body of its skin; a pawn already at the
            // ground's height is left where it is.
            if (position.y != groundPoint.y)
                rigidbody->SetPosition(engine::Vector3(position.x, groundPoint.y, position.z));
        } else if (groundAngle < STEEP_SLOPE_ANGLE) {
            if (v.y < LANDING_SPEED) {
                Pawn* owner = pawn.get();
                if (owner && owner->type != PawnType::Player) {
                    owner->locker.Lock(LANDING_LOCK_TIME);
                    if (PawnPhysics* physics = owner->physics.get()) physics->locker.Lock(LANDING_LOCK_TIME);
                }
                Land(v);
            }
            rigidbody->SetVelocity(v);
            ToggleGround(true);
            v = rigidbody->velocity();
        } else {
            const float k = (1.0f - std::fabs(groundNormal.y)) * SLIDE_OFF_FORCE;
            v.x += dt * groundNormal.x * k;
            v.z += dt * groundNormal.z * k;
            v.y -= v.y * dt;
        }
    } else {
        rigidbody->SetVelocity(v);
        ToggleGround(false);
        v = rigidbody->velocity();
    }
    if (grounded) {
        v.y = 0.0f;
    } else {
        v += engine::Physics::gravity() * dt;
    }
    PawnPhysics* physics = pawn ? pawn->physics.get() : nullptr;
    if (physics) v -= engine::Vector3(v.x, 0.0f, v.z) * physics->GetDamping() * dt;
    if (physics && !velocityLimiterLock.locked()) LimitVelocity(v, physics->GetMaxSpeed());
    localVelocity = transform()->InverseTransformDirection(v);
    rigidbody->SetVelocity(v);
}

void HumanoidBody::OnGroundEnter() {
    if (pawn && pawn->physics) pawn->physics->OnToggleGrounded(true);
    if (graphics) graphics->ToggleGround(true);
}

void HumanoidBody::OnGroundExit() {
    if (pawn && pawn->physics) pawn->physics->OnToggleGrounded(false);
    if (graphics) graphics->ToggleGround(false);
}

}  // namespace game
