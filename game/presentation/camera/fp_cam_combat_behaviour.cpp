#include "game/presentation/camera/fp_cam_combat_behaviour.hpp"

#include "game/core/utilities/math_ext.hpp"
#include "game/presentation/camera/camera_sources.hpp"
#include "game/presentation/camera/first_person_camera.hpp"
#include "game/presentation/camera/i_camera_target_source.hpp"

namespace game {

namespace {
bool ClearAimTarget() {
    ICameraTargetSource* source = CameraSources::TargetSource();
    return source && source->ClearAimTarget();
}
}  // namespace

void FPCamCombatBehaviour::Setup(FirstPersonCamera* camera) {
    FPCameraBehaviour::Setup(camera);
    if (camera) {
        camera->SetLookSpeeds(0.0f, 0.0f, 0.0f);
        camera->SetLookSpeeds(YAW_RANGED_SPEED, PITCH_SPEED, SPEED_RAMP_DURATION);
    }
}

void FPCamCombatBehaviour::OnCombatModeSet(CombatType mode) {
    FirstPersonCamera* camera = firstPersonCamera.get();
    if (!camera) return;
    if (mode == CombatType::Melee) camera->SetLookSpeeds(YAW_MELEE_SPEED, PITCH_SPEED, SPEED_RAMP_DURATION);
    if (mode == CombatType::Ranged) camera->SetLookSpeeds(YAW_RANGED_SPEED, PITCH_SPEED, SPEED_RAMP_DURATION);
}

void FPCamCombatBehaviour::Tick(float) {
    const CameraTarget& target = Target();
    FirstPersonCamera* camera = firstPersonCamera.get();
    if (!target.present || !target.detector || !camera) return;
    // Copied: a request below may have the record written anew.
    const CameraTarget::Detector detector = *target.detector;
    const engine::Vector3 feet = target.position;
    const engine::Vector3 eye = feet + engine::Vector3(0.0f, CAMERA_DEFAULT_HEIGHT, 0.0f);
    const std::optional<CameraTarget::AimTarget>& aimed = detector.target;
    if (!aimed || !aimed->active ||
        engine::math::Distance(eye, aimed->position) >= detector.radius + TARGET_RANGE_MARGIN) {
        if (ClearAimTarget()) camera->SetDefaultBehaviour();
        return;
    }
    const engine::Vector3 centre = aimed->centre.value_or(aimed->position);
    if (aimed->alive) {
        lookAtPoint = centre;
    } else {
        const engine::Vector3 body = aimed->body.value_or(aimed->position);
        lookAtPoint = engine::Vector3(body.x, centre.y, body.z);
    }
    if (!aimed->alive && MathExt::PlanarDistance(feet, lookAtPoint) < DEAD_TARGET_NEAR) {
        ResetCameraTarget();
    }
    camera->rollTarget = GetStrafeRoll();
    LookAt(eye, lookAtPoint);
}

void FPCamCombatBehaviour::ResetCameraTarget() {
    const CameraTarget& target = Target();
    FirstPersonCamera* camera = firstPersonCamera.get();
    if (!target.present || !target.detector || !camera) return;
    if (target.detector->nearestPawn) {
        if (ICameraTargetSource* source = CameraSources::TargetSource()) source->SwitchAimTargetToNearest();
    } else if (ClearAimTarget()) {
        camera->SetDefaultBehaviour();
    }
}

}  // namespace game
