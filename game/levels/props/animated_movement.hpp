#pragma once
// A level prop that slides along a route of waypoint objects (a door, a platform, a
// blocker) on the physics step: timed by speed or by time, per segment or over the whole
// route, in one of five loop modes, with random pauses, an event sound at the start and at
// the last waypoint, an optional carried physics body, and optionally its visuals (the
// graphics holder) smoothed between physics steps after each frame. Level content starts
// and stops it.
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/core/animation_curve.hpp"
#include "engine/core/math.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/core/utilities/value_ranges.hpp"
#include "game/levels/props/transform_animation.hpp"

namespace game {

class AnimatedMovement final : public TransformAnimation {
  public:
    engine::AssetRef<SoundData> animationEventSound;  // clip 0 at the start, clip 1 at the last waypoint
    bool soundOnce = true;                            // the arrival sound plays only once
    bool canPlaySound = true;
    engine::Ref<engine::Transform> targetTransform;  // none: this object
    engine::Ref<engine::Transform> graphicsHolder;   // smoothed between physics steps when set
    engine::Ref<engine::Transform> spawnPoint;       // the start and the first segment's origin
    std::vector<engine::Ref<engine::Transform>> waypoints;
    LoopMode loopMode = LoopMode::OneWay;
    DurationUnit durationUnit = DurationUnit::Time;
    DurationApplication durationApplication = DurationApplication::Segment;
    float speed = 1.0f;  // units per second
    engine::AnimationCurve speedMultiplierCurve{{{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};
    float time = 1.0f;  // seconds per segment, or for the whole route
    engine::AnimationCurve timeCurve{{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}};
    // Per segment, by the index of its end waypoint: a duration in time units, a speed in
    // speed units.
    std::vector<float> specialDurationsPerSegment;
    RangeF delayAfterStart;
    bool useBeforeDelayForEachSegment = false;          // pauses come from the list below
    RangeF delayBeforeEachPoint;                        // before each segment after the first
    std::vector<float> specialDelaysBeforeEachSegment;  // before the segment ending at waypoint i
    bool useSpecialDelayAfterLastPoint = false;
    RangeF delayAfterLastPoint;

    engine::Ref<engine::Transform> affectTransform;
    engine::Vector3 spawnPosition{0.0f};
    bool useInterpolation = false;
    engine::Vector3 preFixedPosition{0.0f};  // the moved object before the latest physics step
    float pathTotalLength = 0.0f;
    int lastWaypointIndex = -1;
    int lastWaypointDirection = 1;
    int completedWaypoints = 0;

    // Nothing while playing. Drops the waypoints that are gone and puts the object on its
    // spawn position; a route of fewer than two waypoints stops at once.
    void Play() override;
    void Stop() override;

    // The segment fraction t advanced by one physics step, for a segment of that length
    // ending at `end`.
    float CalculateMovementTime(float t, float distance, const engine::Transform* end) const;
    // Where along the segment the object stands at t: eased in time units, as it is in speed
    // units.
    float CalculateCurvedTime(float t) const;
    // The waypoint after `previous` by the loop mode; null when the route has ended.
    engine::Transform* GetNextWaypoint(const engine::Transform* previous);
    float GetDelayBeforeSegment(const engine::Transform* end) const;

    void Awake() override;
    // Plays the start sound when the automatic start is on enable.
    void OnEnable() override;

    void Describe(engine::Fields& f) override;

  private:
    int IndexOf(const engine::Transform* waypoint) const;
    // The per-segment entry of the end waypoint, else the mean of the entries, else the
    // plain value of the unit.
    float Special(const engine::Transform* end) const;
    // The place of the segment fraction on the whole route, running from the previous
    // waypoint toward the next in either direction.
    float RouteFraction(float t) const;
    void PlayEventSound(int clip);
    void StopRoutine(engine::SequenceHandle& handle);
    engine::Sequence PlaybackSequence();
    engine::Sequence SmoothingSequence();

    engine::SequenceHandle playback_;
    engine::SequenceHandle smoothing_;
};

}  // namespace game
