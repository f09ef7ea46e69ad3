#pragma once
// The gameplay view: a virtual camera turned by its yaw, pitch and roll plus offsets that the
// aiming controls write to steer the view. What it looks at comes from its look behaviours,
// which set the angles.
#include "engine/core/math.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/presentation/camera/static_camera.hpp"

namespace game {

class FirstPersonCamera : public StaticCamera {
  public:
    float yaw = 0.0f;  // degrees
    float pitch = 0.0f;
    float roll = 0.0f;
    float yawOffset = 0.0f;  // added to the angles
    float pitchOffset = 0.0f;
    float rollOffset = 0.0f;
    engine::Quaternion baseRotation = engine::math::Identity;  // this frame's view rotation
    float defaultFOV = 60.0f;  // the authored field of view, taken at creation

    // Takes the authored field of view as the default.
    void Awake() override;

    // Stops a running reset; eases the three offsets to 0 over the duration, or zeroes them at
    // once for a duration of 0 or less.
    void ResetOffsets(float duration);
    // Stops a running change; eases the field of view to the target over the duration (smooth,
    // ending exactly on it), or sets it at once for a duration of 0 or less.
    void SetFieldOfView(float targetFieldOfView, float duration = 0.0f);
    void ResetFieldOfView(float duration = 0.0f);
    void OnLateUpdate() override;

  protected:
    void ApplyTransforms() override;

  private:
    engine::Sequence ResetOffsetsSequence(float duration);
    engine::Sequence FieldOfViewSequence(float targetFieldOfView, float duration);

    engine::SequenceHandle resetOffsetsCoroutine_;
    engine::SequenceHandle setFieldOfViewCoroutine_;
};

}  // namespace game
