#pragma once
// A level prop that turns each frame (a swinging barrier, a fan, a turning platform):
// back and forth between two angles, or on at a constant rate, in local or world space,
// with random pauses, a pause flag content can raise, and the optional carried physics body
// (spawned and dropped at each outward swing, or on timers while turning constantly).
// Level content starts and stops it.
#include "engine/core/math.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/utilities/value_ranges.hpp"
#include "game/levels/props/transform_animation.hpp"

namespace game {

class AnimatedRotation final : public TransformAnimation {
  public:
    enum class RotationMode { ToFrom = 0, Constant = 1 };
    enum class RotationTarget { Self = 0, AroundPoint = 1 };
    enum class RotationSpace { Local = 0, World = 1 };
    enum class RotationType { Linear = 0, Smooth = 1 };

    engine::Ref<engine::Transform> targetTransform;  // none: this object
    bool repeatAnimation = true;                     // go on after the first completed target
    bool loop = true;  // swing back and forth from the present rotation, not from fromAngle each time
    RotationMode mode = RotationMode::ToFrom;
    RotationTarget target = RotationTarget::Self;
    RotationSpace space = RotationSpace::Local;
    RotationType type = RotationType::Linear;
    engine::Ref<engine::Transform> aroundTransform;  // the pivot AroundPoint needs; no turn uses it yet
    engine::Vector3 fromAngle{0.0f, -90.0f, 0.0f};
    engine::Vector3 toAngle{0.0f, 90.0f, 0.0f};
    engine::Vector3 constantAngle{0.0f, 10.0f, 0.0f};  // degrees per second per unit of speed
    float speed = 10.0f;
    float time = 1.0f;  // seconds of one to-from turn
    RangeF delayAfterStart;
    RangeF delayAfterReachingTarget;
    float delayBeforeDrop = 0.5f;
    float spawnEverySeconds = 2.0f;  // from a drop to the next spawn, turning constantly
    float dropEverySeconds = 5.0f;   // from a spawn to the next drop, turning constantly

    // Holds a to-from prop after its next completed turn until cleared.
    bool stopped = false;
    int completedTargets = 0;
    bool shouldSpawn = true;
    bool shouldDrop = false;
    float nextSpawnTime = 0.0f;
    float nextDropTime = 0.0f;

    engine::Transform* AffectTransform() const;
    void SetStopped(bool value) { stopped = value; }

    // Nothing while playing. A to-from prop takes fromAngle at once; AroundPoint without a
    // pivot stops at once.
    void Play() override;
    void Stop() override;

    // The turned object's local rotation in Local space, its world rotation in World space.
    engine::Quaternion GetQuaternionInSpace() const;
    void SetQuaternionInSpace(const engine::Quaternion& rotation) const;

    // Raises each range's maximum to its minimum and normalises the two angles.
    void Awake() override;

    void Describe(engine::Fields& f) override;

  private:
    void SpawnPhysicsObstacle();
    void DropPhysicsObstacle();
    engine::Sequence PlaybackSequence();
    engine::Sequence TurnSequence();

    engine::SequenceHandle playback_;
};

}  // namespace game
