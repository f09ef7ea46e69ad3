#include "game/presentation/camera/fp_camera_behaviour.hpp"

#include "game/presentation/camera/camera_sources.hpp"
#include "game/presentation/camera/first_person_camera.hpp"

namespace game {

void FPCameraBehaviour::Setup(FirstPersonCamera* camera) {
    firstPersonCamera = camera;
    transform = camera ? camera->transform() : nullptr;
}

const CameraTarget& FPCameraBehaviour::Target() {
    return CameraSources::Target();
}

float FPCameraBehaviour::GetStrafeRoll() const {
    const CameraTarget& target = Target();
    if (!target.present || !target.body) return 0.0f;
    return engine::math::Clamp(STRAFE_ROLL_FACTOR * target.body->localVelocity.x, -MAX_STRAFE_ROLL,
                               MAX_STRAFE_ROLL);
}

void FPCameraBehaviour::LookAt(engine::Vector3 from, engine::Vector3 lookPoint) const {
    FirstPersonCamera* camera = firstPersonCamera.get();
    if (!camera) return;
    const engine::Vector3 angles = engine::math::EulerAngles(engine::math::LookRotation(lookPoint - from));
    camera->yawTarget = angles.y;
    camera->pitchTarget = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
}

void FPCameraBehaviour::LookAt(engine::Vector3 lookPoint) const {
    if (transform) LookAt(transform->position(), lookPoint);
}

}  // namespace game
