#pragma once
// The gameplay view: a virtual camera at the player skin's eye point, turned by three eased
// angles plus offsets that the aiming controls write to steer the view. One look behaviour
// at a time decides what it looks at (the level path, the target pawn, a zipline, a focus
// point) by setting target angles; each frame the camera eases toward them, has the
// player's body turned to its yaw, keeps the director's focus point in front of the view and
// places itself. Of the player it reads only the camera target record. The easing speeds,
// the field of view and the offsets can be changed over a time, each by one sequence on the
// routine scheduler that a new request replaces.
#include <memory>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/records/combat_type.hpp"
#include "game/presentation/camera/fp_camera_behaviour_type.hpp"
#include "game/presentation/camera/static_camera.hpp"

namespace game {

class FPCameraBehaviour;

class FirstPersonCamera : public StaticCamera {
  public:
    static constexpr float DEFAULT_YAW_SPEED = 3.0f;
    static constexpr float DEFAULT_PITCH_SPEED = 5.0f;
    static constexpr float ROLL_SPEED = 5.0f;
    static constexpr float FOCUS_POINT_DISTANCE = 5.0f;  // the focus point sits this far ahead of the view

    engine::Vector3 localOffset{0.0f};  // from the eye point, in the camera's own frame
    float yaw = 0.0f;                   // degrees
    float pitch = 0.0f;
    float roll = 0.0f;
    float yawTarget = 0.0f;  // set by the behaviour
    float pitchTarget = 0.0f;
    float rollTarget = 0.0f;
    float yawOffset = 0.0f;  // added to the angles
    float pitchOffset = 0.0f;
    float rollOffset = 0.0f;
    float yawSpeed = DEFAULT_YAW_SPEED;  // easing speeds, per second
    float pitchSpeed = DEFAULT_PITCH_SPEED;
    float defaultFOV = 60.0f;  // the authored field of view, taken at creation
    engine::Quaternion baseRotation = engine::math::Identity;  // this frame's view rotation
    engine::Ref<engine::Transform> cameraFocusPoint;           // the director's, cached at activation

    FPCameraBehaviourType behaviourType() const { return behaviourType_; }
    FPCameraBehaviour* behaviour() const { return behaviour_.get(); }

    // Caches the director's focus point, then a fresh normal look.
    void Activate() override;
    // Nothing for the present type unless forced; otherwise the old behaviour is destroyed
    // and a new one of that type set up.
    void SetBehaviour(FPCameraBehaviourType type, bool force = false);
    // The focus point while the player has one, else by the traversal: a zipline ride looks
    // along the zipline, running looks ahead, climbs and jumps keep the present look.
    void SetDefaultBehaviour();
    // The player's combat mode changed: the running look hears it.
    void OnCombatModeSet(CombatType mode);
    // Stops a running speed change; eases both speeds to the targets over the duration, or
    // sets them at once for a duration of 0 or less.
    void SetLookSpeeds(float targetYawSpeed, float targetPitchSpeed, float duration);
    // Stops a running change; eases the field of view to the target over the duration
    // (ending on it exactly), or sets it at once.
    void SetFieldOfView(float targetFieldOfView, float duration = 0.0f);
    void ResetFieldOfView(float duration = 0.0f);
    // Stops a running reset; eases the three offsets to 0 over the duration, or zeroes them at
    // once for a duration of 0 or less.
    void ResetOffsets(float duration);

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    // The behaviour's targets, the eased angles, the body's heading, the focus point, the pose.
    void OnLateUpdate() override;

  protected:
    // Turned by this frame's rotation, at the eye point plus the local offset.
    void ApplyTransforms() override;

  private:
    engine::Sequence LookSpeedChangeSequence(float targetYawSpeed, float targetPitchSpeed, float duration);
    engine::Sequence SetFieldOfViewSequence(float targetFieldOfView, float duration);
    engine::Sequence ResetOffsetsSequence(float duration);

    std::shared_ptr<FPCameraBehaviour> behaviour_;
    FPCameraBehaviourType behaviourType_ = FPCameraBehaviourType::Normal;
    engine::SequenceHandle lookSpeedChangeCoroutine_;
    engine::SequenceHandle setFieldOfViewCoroutine_;
    engine::SequenceHandle resetOffsetsCoroutine_;
};

}  // namespace game
