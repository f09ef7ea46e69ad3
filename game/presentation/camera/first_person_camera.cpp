#include "game/presentation/camera/first_person_camera.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/utilities/curves.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool FIRST_PERSON_CAMERA_REGISTERED =
    engine::ComponentTypes::Register<FirstPersonCamera>("FirstPersonCamera");
}  // namespace

void FirstPersonCamera::Awake() {
    defaultFOV = fieldOfView;
}

void FirstPersonCamera::SetFieldOfView(float targetFieldOfView, float duration) {
    engine::SequenceRunner& routines = engine::Engine::Current().routines();
    if (setFieldOfViewCoroutine_) routines.Stop(setFieldOfViewCoroutine_);
    setFieldOfViewCoroutine_ = {};
    if (duration > 0.0f) {
        setFieldOfViewCoroutine_ = routines.Start(FieldOfViewSequence(targetFieldOfView, duration), this);
        return;
    }
    fieldOfView = targetFieldOfView;
}

void FirstPersonCamera::ResetFieldOfView(float duration) {
    SetFieldOfView(defaultFOV, duration);
}

engine::Sequence FirstPersonCamera::FieldOfViewSequence(float targetFieldOfView, float duration) {
    const float start = fieldOfView;
    float t = 0.0f;
    while (true) {
        t += engine::Time::deltaTime() / duration;
        if (t >= 1.0f) {
            fieldOfView = targetFieldOfView;
            co_return;
        }
        fieldOfView = start + (targetFieldOfView - start) * Curves::smooth.Evaluate(t);
        co_yield nullptr;
    }
}

void FirstPersonCamera::ResetOffsets(float duration) {
    engine::SequenceRunner& routines = engine::Engine::Current().routines();
    if (resetOffsetsCoroutine_) routines.Stop(resetOffsetsCoroutine_);
    resetOffsetsCoroutine_ = {};
    if (duration > 0.0f) {
        resetOffsetsCoroutine_ = routines.Start(ResetOffsetsSequence(duration), this);
        return;
    }
    yawOffset = pitchOffset = rollOffset = 0.0f;
}

engine::Sequence FirstPersonCamera::ResetOffsetsSequence(float duration) {
    const engine::Vector3 start(yawOffset, pitchOffset, rollOffset);
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime() / duration;
        const engine::Vector3 offsets = engine::math::Lerp(start, engine::Vector3(0.0f), t);
        yawOffset = offsets.x;
        pitchOffset = offsets.y;
        rollOffset = offsets.z;
        co_yield nullptr;
    }
}

void FirstPersonCamera::OnLateUpdate() {
    ApplyTransforms();
}

void FirstPersonCamera::ApplyTransforms() {
    baseRotation = engine::math::Euler(pitch + pitchOffset, yaw + yawOffset, roll + rollOffset);
    transform()->SetRotation(baseRotation);
}

}  // namespace game
