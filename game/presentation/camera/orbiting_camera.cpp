#include "game/presentation/camera/orbiting_camera.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/reflect/fields.hpp"
#include "game/presentation/camera/camera_sources.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool ORBITING_CAMERA_REGISTERED =
    engine::ComponentTypes::Register<OrbitingCamera>("OrbitingCamera");

float Ease(float speed, float dt) {
    return engine::math::Clamp01(speed * dt);
}
}  // namespace

void OrbitingCamera::Eulers::Snap() {
    transformPitch = pitch;
    transformYaw = yaw;
    transformRoll = roll;
}

void OrbitingCamera::Eulers::SnapYaw(float newYaw) {
    yaw = transformYaw = newYaw;
}

void OrbitingCamera::Eulers::SnapPitch(float newPitch) {
    pitch = transformPitch = newPitch;
}

void OrbitingCamera::Eulers::SnapRotation(float newYaw, float newPitch) {
    SnapYaw(newYaw);
    SnapPitch(newPitch);
}

void OrbitingCamera::Eulers::Describe(engine::Fields& f) {
    f("localRotation", localRotation);
    f("pitch", pitch);
    f("yaw", yaw);
    f("roll", roll);
    f("pitchSpeed", pitchSpeed);
    f("yawSpeed", yawSpeed);
    f("rollSpeed", rollSpeed);
}

void OrbitingCamera::Follow::Describe(engine::Fields& f) {
    f("followTargetType", followTargetType);
    f("followTargetPoint", followTargetPoint);
    f("followTargetTransform", followTargetTransform);
    f("offset", offset);
    f("localOffset", localOffset);
    f("followSpeedX", followSpeedX);
    f("followSpeedY", followSpeedY);
    f("followSpeedZ", followSpeedZ);
}

void OrbitingCamera::Describe(engine::Fields& f) {
    VirtualCamera::Describe(f);
    f("distance", distance);
    f("eulers", eulers);
    f("follow", follow);
    f("collision", collision);
    f("collisionLayers", collisionLayers.value);
    f("collisionRadius", collisionRadius);
    f("minPitch", minPitch);
    f("maxPitch", maxPitch);
}

engine::Vector3 OrbitingCamera::GetTargetPoint() const {
    switch (follow.followTargetType) {
        case FollowTargetType::Point:
            return follow.followTargetPoint;
        case FollowTargetType::Transform:
            return follow.followTargetTransform ? follow.followTargetTransform->position()
                                                : engine::Vector3(0.0f);
        case FollowTargetType::Player: {
            const CameraTarget& target = CameraSources::Target();
            return target.present ? target.position : engine::Vector3(0.0f);
        }
    }
    return engine::Vector3(0.0f);
}

void OrbitingCamera::SetFollowPoint() {
    engine::Quaternion wanted = engine::math::Euler(eulers.pitch, eulers.yaw, eulers.roll);
    follow.followPoint = GetTargetPoint() + follow.offset + engine::math::Rotate(wanted, follow.localOffset);
}

void OrbitingCamera::Activate() {
    SetFollowPoint();
    follow.Snap();
    eulers.Snap();
    finalDistance = distance;
    ApplyTransforms();
}

void OrbitingCamera::OnLateUpdate() {
    float dt = engine::Time::deltaTime();
    SetFollowPoint();
    engine::Vector3& eased = follow.transformFollowPoint;
    eased.x = engine::math::LerpUnclamped(eased.x, follow.followPoint.x, Ease(follow.followSpeedX, dt));
    eased.y = engine::math::LerpUnclamped(eased.y, follow.followPoint.y, Ease(follow.followSpeedY, dt));
    eased.z = engine::math::LerpUnclamped(eased.z, follow.followPoint.z, Ease(follow.followSpeedZ, dt));

    if (eulers.yaw < 0.0f) {
        eulers.yaw += 360.0f;
    } else if (eulers.yaw > 360.0f) {
        eulers.yaw -= 360.0f;
    }
    eulers.pitch = engine::math::Clamp(eulers.pitch, minPitch, maxPitch);

    engine::Vector3 effective(eulers.pitch, eulers.yaw, eulers.roll);
    if (const CameraTarget& target = CameraSources::Target();
        follow.followTargetType == FollowTargetType::Player && eulers.localRotation && target.present) {
        effective += engine::math::EulerAngles(target.rotation);
    }
    eulers.transformPitch =
        engine::math::LerpAngle(eulers.transformPitch, effective.x, Ease(eulers.pitchSpeed, dt));
    eulers.transformYaw =
        engine::math::LerpAngle(eulers.transformYaw, effective.y, Ease(eulers.yawSpeed, dt));
    eulers.transformRoll =
        engine::math::LerpAngle(eulers.transformRoll, effective.z, Ease(eulers.rollSpeed, dt));
    ApplyTransforms();
}

void OrbitingCamera::ApplyTransforms() {
    engine::Quaternion rotation =
        engine::math::Euler(eulers.transformPitch, eulers.transformYaw, eulers.transformRoll);
    finalDistance = collision ? CollisionCheck(rotation) : distance;
    transform()->SetPositionAndRotation(
        follow.transformFollowPoint +
            engine::math::Rotate(rotation, engine::Vector3(0.0f, 0.0f, -finalDistance)),
        rotation);
}

float OrbitingCamera::CollisionCheck(const engine::Quaternion& rotation) {
    if (distance == 0.0f && finalDistance < 0.1f) return 0.0f;
    engine::Vector3 backwards = engine::math::Rotate(rotation, engine::math::Back);
    auto hit = engine::Physics::SphereCast(follow.transformFollowPoint, collisionRadius, backwards, distance,
                                           collisionLayers);
    if (hit && hit->distance <= finalDistance) return hit->distance;
    float goal = hit ? hit->distance : distance;
    float factor = engine::math::Clamp01(20.0f * engine::Time::fixedDeltaTime());
    return engine::math::LerpUnclamped(finalDistance, goal, factor);
}

}  // namespace game
