#include "game/pawns/physics/humanoid_body.hpp"

#include <algorithm>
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

// Degrees from level, as the ground checks measure a surface: 0 flat, 90 a wall.
float SlopeAngle(const engine::Vector3& normal) {
    return 90.0f - 90.0f * normal.y;
}
}  // namespace

void HumanoidBody::Setup(Pawn* owner) {
    PawnBody::Setup(owner);
    graphics = dynamic_cast<HumanoidGraphics*>(owner->graphics.get());
}

std::optional<engine::RaycastHit> HumanoidBody::DetectGround() {
    const engine::Vector3 origin = CastCentre(transform()->position());
    const engine::Vector3 down(0.0f, -1.0f, 0.0f);
    const engine::LayerMask mask = SharedLayers().ground;
    auto hit = engine::Physics::Raycast(origin, down, GROUND_CAST_DISTANCE, mask);
    if (hit && transform()->position().y < hit->point.y + STAND_HEIGHT_TOLERANCE) return hit;
    return engine::Physics::SphereCast(origin, CastRadius(), down, GROUND_CAST_DISTANCE, mask);
}

engine::Vector3 HumanoidBody::CastCentre(engine::Vector3 fallback) const {
    return colliders && colliders->center ? colliders->center->position() : fallback;
}

float HumanoidBody::CastRadius() const {
    return (colliders ? colliders->groundCastRadius : PawnColliderGroup::DEFAULT_GROUND_CAST_RADIUS) -
           SPHERE_CAST_SHRINK;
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
    if (!rigidbody || !isDynamic) return;
    const bool kinematic = rigidbody->isKinematic();
    if (kinematic && !walksKinematic) return;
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
        groundAngle = SlopeAngle(groundNormal);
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
    if (kinematic) WalkKinematic(v, dt);
    localVelocity = transform()->InverseTransformDirection(v);
    rigidbody->SetVelocity(v);
}

void HumanoidBody::WalkKinematic(engine::Vector3& velocity, float dt) {
    const engine::Vector3 start = rigidbody->position();
    // The centre's offset from the body, carried along as the cast slides.
    const engine::Vector3 centre = CastCentre(start) - start;
    const float radius = CastRadius();
    const engine::LayerMask mask(SharedLayers().movementBlockers.value | SharedLayers().pawns.value);
    engine::Vector3 position = start + engine::Vector3(0.0f, velocity.y * dt, 0.0f);
    engine::Vector3 rest(velocity.x * dt, 0.0f, velocity.z * dt);
    // What is left of the step after a block slides along it, so the pawn works its way
    // round a wall or a pawn instead of stopping dead.
    for (int slide = 0; slide < MAX_WALK_SLIDES; ++slide) {
        const float distance = engine::math::Magnitude(rest);
        if (distance <= 0.0f) break;
        const auto hit =
            engine::Physics::SphereCast(position + centre, radius, rest, distance + WALK_CLEARANCE, mask);
        // Slopes it can stand on are walked over, not into.
        if (!hit || SlopeAngle(hit->normal) < STEEP_SLOPE_ANGLE) {
            position += rest;
            break;
        }
        const float travel = std::max(0.0f, hit->distance - WALK_CLEARANCE);
        position += rest * (travel / distance);
        rest *= 1.0f - travel / distance;
        const engine::Vector3 away =
            engine::math::Normalize(engine::Vector3(hit->normal.x, 0.0f, hit->normal.z));
        const engine::Collider* struck = hit->collider.get();
        if (struck && SharedLayers().pawns.Contains(struck->gameObject()->layer())) {
            // A pawn is round and may step into the way again: go round it at full speed.
            engine::Vector3 round(-away.z, 0.0f, away.x);
            if (engine::math::Dot(round, rest) < 0.0f) round = -round;
            rest = round * engine::math::Magnitude(rest);
            const float speed = engine::math::Magnitude(engine::Vector3(velocity.x, 0.0f, velocity.z));
            velocity = engine::Vector3(round.x * speed, velocity.y, round.z * speed);
            continue;
        }
        if (const float into = engine::math::Dot(rest, away); into < 0.0f) rest -= away * into;
        if (const float into = engine::math::Dot(velocity, away); into < 0.0f) velocity -= away * into;
    }
    rigidbody->MovePosition(position);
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
