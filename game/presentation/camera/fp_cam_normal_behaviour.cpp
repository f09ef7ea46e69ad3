#include "game/presentation/camera/fp_cam_normal_behaviour.hpp"

#include <optional>

#include "game/presentation/camera/camera_sources.hpp"
#include "game/presentation/camera/first_person_camera.hpp"
#include "game/presentation/camera/i_level_view.hpp"

namespace game {

namespace {
float Ease(float from, float to, float speed, float dt) {
    return engine::math::Lerp(from, to, speed * dt);
}
}  // namespace

void FPCamNormalBehaviour::Setup(FirstPersonCamera* camera) {
    FPCameraBehaviour::Setup(camera);
    lookAtPoint = PathPoint();
    if (camera) camera->SetLookSpeeds(YAW_SPEED, PITCH_SPEED, 0.0f);
}

engine::Vector3 FPCamNormalBehaviour::PathPoint() const {
    const ILevelView* level = CameraSources::LevelView();
    const CameraTarget& target = Target();
    if (!level || !target.present) return engine::Vector3(0.0f);
    return level->GetPathPositionAtLevelTime(target.levelTime + FORWARD_LOOK_DISTANCE);
}

void FPCamNormalBehaviour::Tick(float deltaTime) {
    const CameraTarget& target = Target();
    FirstPersonCamera* camera = firstPersonCamera.get();
    if (!target.present || !camera) return;
    const std::optional<engine::Vector3> ledgePoint =
        target.grabbingLedge ? std::nullopt : target.nearestLedgePoint;
    if (ledgePoint && ledgePoint->y > transform->position().y) {
        lookAtPoint = *ledgePoint;
    } else {
        const engine::Vector3 path = PathPoint();
        lookAtPoint.x = Ease(lookAtPoint.x, path.x, SIDEWAYS_EASE, deltaTime);
        lookAtPoint.z = Ease(lookAtPoint.z, path.z, SIDEWAYS_EASE, deltaTime);
        const float airLook =
            target.body && !target.body->grounded
                ? engine::math::Clamp(target.body->localVelocity.y, AIR_LOOK_MIN_SPEED, AIR_LOOK_MAX_SPEED) *
                      AIR_LOOK_FACTOR
                : 0.0f;
        lookAtPoint.y =
            Ease(lookAtPoint.y, target.position.y + CAMERA_DEFAULT_HEIGHT + airLook, HEIGHT_EASE, deltaTime);
    }
    LookAt(lookAtPoint);
    camera->rollTarget = GetStrafeRoll();
    if (target.detector && target.detector->target && !target.onMountedGun) {
        camera->SetBehaviour(FPCameraBehaviourType::Combat);
    }
}

}  // namespace game
