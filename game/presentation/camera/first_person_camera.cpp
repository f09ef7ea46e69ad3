#include "game/presentation/camera/first_person_camera.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_animator.hpp"
#include "game/pawns/graphics/pawn_graphics.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/presentation/camera/fp_cam_combat_behaviour.hpp"
#include "game/presentation/camera/fp_cam_focus_point_behaviour.hpp"
#include "game/presentation/camera/fp_cam_normal_behaviour.hpp"
#include "game/presentation/camera/fp_cam_zipline_behaviour.hpp"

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

PawnSkin* SkinOf(const PawnGraphics* graphics) {
    return graphics ? graphics->skinInstance.get() : nullptr;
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
    Player* owner = Player::I;
    player = owner;
    playerRotator = owner ? owner->rotator.get() : nullptr;
    playerGraphics = owner ? owner->graphics.get() : nullptr;
    cameraFocusPoint = CameraSystem::I ? CameraSystem::I->FocusPoint() : nullptr;
    SetBehaviour(FPCameraBehaviourType::Normal, true);
}

void FirstPersonCamera::SetBehaviour(FPCameraBehaviourType type, bool force) {
    if (type == behaviourType_ && !force) return;
    behaviourType_ = type;
    // Kept until the new one is set up: the old one may be the caller.
    const std::shared_ptr<FPCameraBehaviour> old = std::move(behaviour_);
    if (old) old->Destroy();
    behaviour_ = MakeBehaviour(type);
    behaviour_->Setup(this);
}

void FirstPersonCamera::SetDefaultBehaviour() {
    if (player && player->focusPoint) {
        SetBehaviour(FPCameraBehaviourType::FocusPoint);
        return;
    }
    const PawnTraversalSystem* traversal = player ? player->traversal.get() : nullptr;
    switch (traversal ? traversal->type : TraversalType::Normal) {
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

bool FirstPersonCamera::RootRotationUsesRotator() const {
    const auto* skin = dynamic_cast<const HumanoidSkin*>(SkinOf(playerGraphics.get()));
    const PawnRig* rig = skin ? skin->rig.get() : nullptr;
    return rig && rig->pawnAnimator &&
           rig->pawnAnimator->rootRotationMode == PawnAnimator::RootRotationMode::UseRotator;
}

void FirstPersonCamera::OnLateUpdate() {
    const float dt = engine::Time::deltaTime();
    // Held for the tick: a behaviour may replace itself while it runs.
    if (const std::shared_ptr<FPCameraBehaviour> running = behaviour_) running->Tick(dt);
    yaw = engine::math::LerpAngle(yaw, yawTarget, yawSpeed * dt);
    pitch = engine::math::LerpAngle(pitch, pitchTarget, pitchSpeed * dt);
    roll = engine::math::Lerp(roll, rollTarget, ROLL_SPEED * dt);
    if (PawnRotator* rotator = playerRotator.get(); rotator && !RootRotationUsesRotator()) {
        rotator->LookInDirection(yaw + yawOffset);
    }
    baseRotation = engine::math::Euler(pitch + pitchOffset, yaw + yawOffset, roll + rollOffset);
    if (engine::Transform* focus = cameraFocusPoint.get(); focus && player) {
        const PawnSkin* skin = SkinOf(playerGraphics.get());
        const engine::Vector3 base = skin ? skin->transform()->position() : player->transform()->position();
        focus->SetPosition(base + engine::Vector3(0.0f, FPCameraBehaviour::CAMERA_DEFAULT_HEIGHT, 0.0f) +
                           engine::math::Rotate(baseRotation, engine::math::Forward) * FOCUS_POINT_DISTANCE);
    }
    ApplyTransforms();
}

void FirstPersonCamera::ApplyTransforms() {
    if (!player) {
        transform()->SetRotation(baseRotation);
        return;
    }
    const PawnSkin* skin = SkinOf(playerGraphics.get());
    const engine::Vector3 eye =
        skin ? skin->GetEyePoint()
             : player->transform()->position() +
                   engine::Vector3(0.0f, FPCameraBehaviour::CAMERA_DEFAULT_HEIGHT, 0.0f);
    transform()->SetPositionAndRotation(eye + engine::math::Rotate(baseRotation, localOffset), baseRotation);
}

}  // namespace game
