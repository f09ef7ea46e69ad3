#include "game/pawns/physics/pawn_physics.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/physics/humanoid_body.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_PHYSICS_REGISTERED =
    engine::ComponentTypes::Register<PawnPhysics>("PawnPhysics");
}

void PawnPhysics::Setup(Pawn* owner) {
    PawnComponent::Setup(owner);
    body = dynamic_cast<HumanoidBody*>(owner->body.get());
    SetPhisicsProfile(physicsProfile);
    rigidbody = GetComponent<engine::Rigidbody>();
}

void PawnPhysics::SetPhisicsProfile(std::shared_ptr<PawnPhysicsProfile> profile) {
    physicsProfile = std::move(profile);
    TakeValues(!body || body->grounded);
}

void PawnPhysics::OnToggleGrounded(bool grounded) {
    TakeValues(grounded);
}

void PawnPhysics::TakeValues(bool grounded) {
    if (!physicsProfile) return;
    physicsValues = grounded ? physicsProfile->grounded : physicsProfile->midAir;
}

void PawnPhysics::LocalMove(engine::Vector3 dir, float deltaTime, float speedMultiplier) {
    if (locker.locked() || !rigidbody) return;
    const float yaw = pawn && pawn->rotator ? pawn->rotator->directionTarget : 0.0f;
    const engine::Vector3 world = engine::math::Rotate(engine::math::Euler(0.0f, yaw, 0.0f), dir);
    rigidbody->SetVelocity(rigidbody->velocity() +
                           world * physicsValues.acceleration * speedMultiplier * deltaTime);
}

void PawnPhysics::MoveTowardsPoint(engine::Vector3 worldPoint, float deltaTime, float speedMultiplier) {
    if (pawn && pawn->rotator) pawn->rotator->LookAt(worldPoint);
    LocalMove(engine::Vector3(0.0f, 0.0f, 1.0f), deltaTime, speedMultiplier);
}

void PawnPhysics::MoveInDirection(engine::Vector3 dir, float deltaTime, float speedMultiplier) {
    if (locker.locked() || !rigidbody) return;
    rigidbody->SetVelocity(rigidbody->velocity() +
                           dir * physicsValues.acceleration * speedMultiplier * deltaTime);
}

float PawnPhysics::GetMaxSpeed() const {
    float speed = physicsValues.maxSpeed;
    for (const SpeedModifier& modifier : speedModifiers) speed *= modifier.maxSpeedMult;
    return speed;
}

float PawnPhysics::GetDamping() const {
    float damping = physicsValues.damping;
    for (const SpeedModifier& modifier : speedModifiers) damping += modifier.damping;
    return std::max(0.0f, damping);
}

float PawnPhysics::GetSpeedPercentage() const {
    const float maxSpeed = GetMaxSpeed();
    if (maxSpeed == 0.0f || !body || !body->rigidbody) return 0.0f;
    const engine::Vector3 v = body->rigidbody->velocity();
    return std::clamp(std::sqrt(v.x * v.x + v.z * v.z) / maxSpeed, 0.0f, 1.0f);
}

void PawnPhysics::Land() {
    if (pawn && pawn->type != PawnType::Player) locker.Lock(LAND_LOCK_TIME);
}

void PawnPhysics::Describe(engine::Fields& f) {
    PawnComponent::Describe(f);
    f("physicsProfile", physicsProfile);
}

}  // namespace game
