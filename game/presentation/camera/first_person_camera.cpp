#include "game/presentation/camera/first_person_camera.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/presentation/camera/camera_sources.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/presentation/camera/fp_cam_combat_behaviour.hpp"
#include "game/presentation/camera/fp_cam_focus_point_behaviour.hpp"
#include "game/presentation/camera/fp_cam_normal_behaviour.hpp"
#include "game/presentation/camera/fp_cam_zipline_behaviour.hpp"
#include "game/presentation/camera/i_camera_target_source.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool FIRST_PERSON_CAMERA_REGISTERED =
    engine::ComponentTypes::Register<FirstPersonCamera>("FirstPersonCamera");

std::shared_ptr<FPCameraBehaviour> MakeBehaviour(FPCameraBehaviourType type) {
    switch (type) {
        case FPCameraBehaviourType::Combat:
            return std::make_shared<FPCamCombatBehaviour>();
        case FPCameraBehaviourType::Zipline:
            return std::make_shared<FPCamZiplineBehaviour>();
        case FPCameraBehaviourType::FocusPoint:
            return std::make_shared<FPCamFocusPointBehaviour>();
        case FPCameraBehaviourType::Normal:
            break;
    }
    return std::make_shared<FPCamNormalBehaviour>();
}

// The eased fraction of an easing sequence after one more frame.
float Advance(float& t, float duration) {
    t += engine::Time::deltaTime() / duration;
    return Curves::smooth.Evaluate(t);
}
}  // namespace

void FirstPersonCamera::Describe(engine::Fields& f) {
    StaticCamera::Describe(f);
    f("localOffset", localOffset);
}

void FirstPersonCamera::Awake() {
    defaultFOV = fieldOfView;
}

void FirstPersonCamera::OnDestroy() {
    if (behaviour_) behaviour_->Destroy();
    behaviour_.reset();
}

void FirstPersonCamera::Activate() {
    cameraFocusPoint = CameraSystem::I ? CameraSystem::I->FocusPoint() : nullptr;
    SetBehaviour(FPCameraBehaviourType::Normal, true);
}

void FirstPersonCamera::SetBehaviour(FPCameraBehaviourType type, bool force) {
    if (type == behaviourType_ && !force) return;
    behaviourType_ = type;
    // The look may be asked for at any point of the frame: its set-up reads the present record.
    CameraSources::WriteTarget();
    // Kept until the new one is set up: the old one may be the caller.
    const std::shared_ptr<FPCameraBehaviour> old = std::move(behaviour_);
    if (old) old->Destroy();
    behaviour_ = MakeBehaviour(type);
    behaviour_->Setup(this);
}

void FirstPersonCamera::SetDefaultBehaviour() {
    const CameraTarget& target = CameraSources::WriteTarget();
    if (target.present && target.focusPoint) {
        SetBehaviour(FPCameraBehaviourType::FocusPoint);
        return;
    }
    switch (target.traversal) {
        case TraversalType::Zipline:
            SetBehaviour(FPCameraBehaviourType::Zipline);
            break;
        case TraversalType::Normal:
            SetBehaviour(FPCameraBehaviourType::Normal);
            break;
        case TraversalType::Climbing:
        case TraversalType::Jumping:
            break;
    }
}

void FirstPersonCamera::OnCombatModeSet(CombatType mode) {
    // Held for the call: the look may replace itself.
    if (const std::shared_ptr<FPCameraBehaviour> running = behaviour_) running->OnCombatModeSet(mode);
}

void FirstPersonCamera::SetLookSpeeds(float targetYawSpeed, float targetPitchSpeed, float duration) {
    engine::SequenceRunner& routines = engine::Engine::Current().routines();
    if (lookSpeedChangeCoroutine_) routines.Stop(lookSpeedChangeCoroutine_);
    lookSpeedChangeCoroutine_ = {};
    if (duration > 0.0f) {
        lookSpeedChangeCoroutine_ =
            StartRoutine(LookSpeedChangeSequence(targetYawSpeed, targetPitchSpeed, duration));
        return;
    }
    yawSpeed = targetYawSpeed;
    pitchSpeed = targetPitchSpeed;
}

engine::Sequence FirstPersonCamera::LookSpeedChangeSequence(float targetYawSpeed, float targetPitchSpeed,
                                                            float duration) {
    const float startYaw = yawSpeed;
    const float startPitch = pitchSpeed;
    float t = 0.0f;
    while (t < 1.0f) {
        const float a = Advance(t, duration);
        yawSpeed = startYaw + (targetYawSpeed - startYaw) * a;
        pitchSpeed = startPitch + (targetPitchSpeed - startPitch) * a;
        co_yield nullptr;
    }
}

void FirstPersonCamera::SetFieldOfView(float targetFieldOfView, float duration) {
    engine::SequenceRunner& routines = engine::Engine::Current().routines();
    if (setFieldOfViewCoroutine_) routines.Stop(setFieldOfViewCoroutine_);
    setFieldOfViewCoroutine_ = {};
    if (duration > 0.0f) {
        setFieldOfViewCoroutine_ = StartRoutine(SetFieldOfViewSequence(targetFieldOfView, duration));
        return;
    }
    fieldOfView = targetFieldOfView;
}

void FirstPersonCamera::ResetFieldOfView(float duration) {
    SetFieldOfView(defaultFOV, duration);
}

engine::Sequence FirstPersonCamera::SetFieldOfViewSequence(float targetFieldOfView, float duration) {
    const float start = fieldOfView;
    float t = 0.0f;
    while (t < 1.0f) {
        fieldOfView = start + (targetFieldOfView - start) * Advance(t, duration);
        co_yield nullptr;
    }
    fieldOfView = targetFieldOfView;
}

void FirstPersonCamera::ResetOffsets(float duration) {
    engine::SequenceRunner& routines = engine::Engine::Current().routines();
    if (resetOffsetsCoroutine_) routines.Stop(resetOffsetsCoroutine_);
    resetOffsetsCoroutine_ = {};
    if (duration > 0.0f) {
        resetOffsetsCoroutine_ = StartRoutine(ResetOffsetsSequence(duration));
        return;
    }
    yawOffset = pitchOffset = rollOffset = 0.0f;
}

engine::Sequence FirstPersonCamera::ResetOffsetsSequence(float duration) {
    const engine::Vector3 start(yawOffset, pitchOffset, rollOffset);
    float t = 0.0f;
    while (t < 1.0f) {
        const engine::Vector3 offsets = start * (1.0f - Advance(t, duration));
        yawOffset = offsets.x;
        pitchOffset = offsets.y;
        rollOffset = offsets.z;
        co_yield nullptr;
    }
}

void FirstPersonCamera::OnLateUpdate() {
    const float dt = engine::Time::deltaTime();
    // Held for the tick: a behaviour may replace itself while it runs.
    if (const std::shared_ptr<FPCameraBehaviour> running = behaviour_) running->Tick(dt);
    yaw = engine::math::LerpAngle(yaw, yawTarget, yawSpeed * dt);
    pitch = engine::math::LerpAngle(pitch, pitchTarget, pitchSpeed * dt);
    roll = engine::math::Lerp(roll, rollTarget, ROLL_SPEED * dt);
    const CameraTarget& target = CameraSources::Target();
    if (target.present && target.heading && !target.heading->turnedByAnimator) {
        if (ICameraTargetSource* source = CameraSources::TargetSource()) source->TurnBody(yaw + yawOffset);
    }
    baseRotation = engine::math::Euler(pitch + pitchOffset, yaw + yawOffset, roll + rollOffset);
    if (engine::Transform* focus = cameraFocusPoint.get(); focus && target.present) {
        const engine::Vector3 base = target.skin ? target.skin->position : target.position;
        focus->SetPosition(base + engine::Vector3(0.0f, FPCameraBehaviour::CAMERA_DEFAULT_HEIGHT, 0.0f) +
                           engine::math::Rotate(baseRotation, engine::math::Forward) * FOCUS_POINT_DISTANCE);
    }
    ApplyTransforms();
}

void FirstPersonCamera::ApplyTransforms() {
    const CameraTarget& target = CameraSources::Target();
    if (!target.present) {
        transform()->SetRotation(baseRotation);
        return;
    }
    const engine::Vector3 eye =
        target.skin ? target.skin->eyePoint
                    : target.position + engine::Vector3(0.0f, FPCameraBehaviour::CAMERA_DEFAULT_HEIGHT, 0.0f);
    transform()->SetPositionAndRotation(eye + engine::math::Rotate(baseRotation, localOffset), baseRotation);
}

}  // namespace game
