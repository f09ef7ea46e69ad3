#include "game/pawns/physics/pawn_rotator.hpp"

#include <cmath>

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/physics/pawn_physics.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_ROTATOR_REGISTERED =
    engine::ComponentTypes::Register<PawnRotator>("PawnRotator");
constexpr float RAD_TO_DEG = 57.29577951308232f;
}  // namespace

float PawnRotator::YawOf(engine::Vector3 offset) {
    return 90.0f - std::atan2(offset.z, offset.x) * RAD_TO_DEG;
}

void PawnRotator::Setup(game::Pawn* owner) {
    PawnComponent::Setup(owner);
    SetLookAtMode(LookAtMode::Direction, true);
}

void PawnRotator::SetLookAtMode(LookAtMode newLookAtMode, bool force) {
    if (newLookAtMode == lookAtMode && !force) return;
    lookAtMode = newLookAtMode;
    switch (newLookAtMode) {
        case LookAtMode::Direction:
            target_ = &PawnRotator::TargetDirection;
            break;
        case LookAtMode::ForwardVector:
            target_ = &PawnRotator::TargetForwardVector;
            break;
        case LookAtMode::WorldPosition:
            target_ = &PawnRotator::TargetWorldPosition;
            break;
        case LookAtMode::Transform:
            target_ = &PawnRotator::TargetTransform;
            break;
        case LookAtMode::Pawn:
            target_ = &PawnRotator::TargetPawn;
            break;
    }
}

void PawnRotator::LookInDirection(float yaw) {
    SetLookAtMode(LookAtMode::Direction);
    directionTarget = yaw;
}

void PawnRotator::LookAtLocalPoint(engine::Vector3 forwardVector) {
    SetLookAtMode(LookAtMode::ForwardVector);
    lookForwardPoint = forwardVector;
}

void PawnRotator::LookAt(engine::Vector3 worldPoint) {
    SetLookAtMode(LookAtMode::WorldPosition);
    lookAtPoint = worldPoint;
}

void PawnRotator::LookAt(engine::Transform* target) {
    SetLookAtMode(LookAtMode::Transform);
    lookAtTransform = target;
}

void PawnRotator::LookAt(game::Pawn* target) {
    SetLookAtMode(LookAtMode::Pawn);
    lookAtPawn = target;
}

void PawnRotator::SnapDirection() {
    direction = directionTarget;
}

void PawnRotator::SnapDirection(float yaw) {
    direction = yaw;
    directionTarget = yaw;
}

void PawnRotator::TargetForwardVector() {
    directionTarget = YawOf(lookForwardPoint);
}

void PawnRotator::TargetWorldPosition() {
    TargetPoint(lookAtPoint);
}

void PawnRotator::TargetTransform() {
    if (lookAtTransform) TargetPoint(lookAtTransform->position());
}

void PawnRotator::TargetPawn() {
    if (lookAtPawn) TargetPoint(lookAtPawn->transform()->position());
}

void PawnRotator::TargetPoint(engine::Vector3 point) {
    const engine::Vector3 offset = point - transform()->position();
    if (offset.x == 0.0f && offset.z == 0.0f) return;
    directionTarget = YawOf(offset);
}

void PawnRotator::OnLateUpdate() {
    if (!locker.locked()) (this->*target_)();
    const float turnSpeed = pawn && pawn->physics ? pawn->physics->physicsValues.turnSpeed : 0.0f;
    direction = engine::math::Repeat(
        engine::math::LerpAngle(direction, directionTarget, turnSpeed * engine::Time::deltaTime()), 360.0f);
    turnDelta = engine::math::DeltaAngle(direction, directionTarget);
    const engine::Quaternion rotation = engine::math::Euler(0.0f, direction, 0.0f);
    // Turning the pawn moves its skin's bodies too; a pawn already facing that way is left alone.
    if (transform()->rotation() != rotation) transform()->SetRotation(rotation);
}

}  // namespace game
