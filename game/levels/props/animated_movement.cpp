#include "game/levels/props/animated_movement.hpp"

#include <algorithm>
#include <numeric>

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/save/save.hpp"
#include "game/core/utilities/collection_ext.hpp"
#include "game/presentation/audio/sound_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool ANIMATED_MOVEMENT_REGISTERED =
    engine::ComponentTypes::Register<AnimatedMovement>("AnimatedMovement");
[[maybe_unused]] const bool ANIMATED_MOVEMENT_OPERATIONS_REGISTERED =
    engine::Operations::Register<AnimatedMovement>("AnimatedMovement",
                                                   {
                                                       {"Play", &AnimatedMovement::Play},
                                                       {"Stop", &AnimatedMovement::Stop},
                                                       {"Restart", &AnimatedMovement::Restart},
                                                   });

void RaiseMaximum(RangeF& range) {
    range.max = std::max(range.max, range.min);
}
}  // namespace

void AnimatedMovement::Awake() {
    for (RangeF* range : {&delayAfterStart, &delayBeforeEachPoint, &delayAfterLastPoint})
        RaiseMaximum(*range);
    affectTransform = targetTransform ? targetTransform : engine::Ref<engine::Transform>(transform());
    useInterpolation = static_cast<bool>(graphicsHolder);
    preFixedPosition = affectTransform->position();
    if (spawnPoint) {
        spawnPosition = spawnPoint->position();
    } else if (!waypoints.empty() && waypoints.front()) {
        spawnPosition = waypoints.front()->position();
    } else {
        spawnPosition = affectTransform->position();
    }
    TransformAnimation::Awake();
}

void AnimatedMovement::OnEnable() {
    TransformAnimation::OnEnable();
    if (autoStartOn == AutostartEvent::OnEnable && canPlaySound && SoundManager::I)
        SoundManager::I->EventSound(animationEventSound.get(), gameObject(), 0);
}

void AnimatedMovement::Play() {
    if (isPlaying_) return;
    isPlaying_ = true;
    std::erase_if(waypoints, [](const engine::Ref<engine::Transform>& waypoint) { return !waypoint; });
    pathTotalLength = 0.0f;
    for (std::size_t i = 1; i < waypoints.size(); ++i)
        pathTotalLength += engine::math::Distance(waypoints[i - 1]->position(), waypoints[i]->position());
    if (waypoints.empty()) {
        Stop();
        return;
    }
    affectTransform->SetPosition(spawnPosition);
    if (waypoints.size() == 1) {
        Stop();
        return;
    }
    completedWaypoints = 0;
    lastWaypointIndex = -1;
    lastWaypointDirection = 1;
    StopRoutine(playback_);
    StopRoutine(smoothing_);
    playback_ = StartRoutine(PlaybackSequence(), engine::SequencePhase::Physics);
    if (useInterpolation) smoothing_ = StartRoutine(SmoothingSequence(), engine::SequencePhase::AfterFrame);
}

void AnimatedMovement::Stop() {
    if (!isPlaying_) return;
    isPlaying_ = false;
    StopRoutine(playback_);
    StopRoutine(smoothing_);
}

void AnimatedMovement::StopRoutine(engine::SequenceHandle& handle) {
    if (engine::Engine* engine = engine::Engine::TryCurrent(); engine && handle)
        engine->routines().Stop(handle);
    handle = {};
}

engine::Sequence AnimatedMovement::PlaybackSequence() {
    if (canSpawn) co_yield engine::WaitUntil([this] { return SpawnablesLoaded(); });
    if (const float delay = delayAfterStart.GetRandom(); delay > 0.0f) co_yield engine::WaitForSeconds(delay);
    engine::Ref<engine::Transform> previous = spawnPoint ? spawnPoint : waypoints.front();
    while (isPlaying_) {
        const engine::Ref<engine::Transform> next = GetNextWaypoint(previous.get());
        if (!next || !previous) {
            engine::Log::Warning("The moving prop's route lost a waypoint; it stops", this);
            Stop();
            co_return;
        }
        const bool nextIsFirst = next.get() == waypoints.front().get();
        const bool nextIsLast = next.get() == waypoints.back().get();
        preFixedPosition = affectTransform->position();
        if (canSpawn && previous.get() == waypoints.front().get()) SpawnCarriedBody();

        if (nextIsFirst && loopMode == LoopMode::OneWay && completedWaypoints > 0) {
            affectTransform->SetPosition(next->position());  // back to the start at once
            co_yield nullptr;
        } else {
            if (completedWaypoints > 0) {
                if (const float delay = GetDelayBeforeSegment(next.get()); delay > 0.0f)
                    co_yield engine::WaitForSeconds(delay);
            }
            float t = 0.0f;
            do {
                if (!next || !previous) break;
                const engine::Vector3 from = previous->position();
                const engine::Vector3 to = next->position();
                preFixedPosition = affectTransform->position();
                t = CalculateMovementTime(t, engine::math::Distance(from, to), next.get());
                const float c = std::clamp(CalculateCurvedTime(t), 0.0f, 1.0f);
                affectTransform->SetPosition(from + (to - from) * c);
                co_yield nullptr;
            } while (t < 1.0f);
        }

        if (canSpawn && nextIsLast) DropCarriedBody(affectTransform.get());
        if (nextIsLast) {
            if (loopMode == LoopMode::LoopOnce) Stop();
            if (loopMode != LoopMode::LastThenFirst) {
                StopRoutine(smoothing_);
                if (!Save::settingsData().soundMuted && canPlaySound) {
                    PlayEventSound(1);
                    if (soundOnce) canPlaySound = false;
                }
            }
        }
        if (useSpecialDelayAfterLastPoint &&
            (nextIsLast || (nextIsFirst && loopMode == LoopMode::Sequential))) {
            if (const float delay = delayAfterLastPoint.GetRandom(); delay > 0.0f)
                co_yield engine::WaitForSeconds(delay);
        }
        ++completedWaypoints;
        previous = next;
    }
}

engine::Sequence AnimatedMovement::SmoothingSequence() {
    while (isPlaying_) {
        if (engine::Transform* holder = graphicsHolder.get()) {
            const float step = engine::Time::fixedDeltaTime();
            const float since = engine::Time::time() - engine::Time::fixedTime();
            const float blend = step > 0.0f ? std::clamp(since / step, 0.0f, 1.0f) : 1.0f;
            holder->SetPosition(preFixedPosition + (affectTransform->position() - preFixedPosition) * blend);
        }
        co_yield nullptr;
    }
}

void AnimatedMovement::PlayEventSound(int clip) {
    if (SoundManager::I) SoundManager::I->EventSound(animationEventSound.get(), gameObject(), clip);
}

engine::Transform* AnimatedMovement::GetNextWaypoint(const engine::Transform* previous) {
    const int count = static_cast<int>(waypoints.size());
    if (count == 0) return nullptr;
    if (loopMode == LoopMode::RandomPoint)
        return CollectionExt::GetRandomOrDefaultIgnoringIndex(waypoints, IndexOf(previous)).get();
    int index = lastWaypointIndex + lastWaypointDirection;
    if (index < 0 || index >= count) {
        switch (loopMode) {
            case LoopMode::OneWay:
            case LoopMode::LastThenFirst:
                index = lastWaypointDirection > 0 ? 0 : count - 1;
                break;
            case LoopMode::Sequential:
                lastWaypointDirection = -lastWaypointDirection;
                if (count == 1) {
                    index = 0;
                } else {
                    index = lastWaypointDirection < 0 ? count - 2 : 1;
                }
                break;
            default:
                return nullptr;
        }
    }
    lastWaypointIndex = index;
    return waypoints[static_cast<std::size_t>(index)].get();
}

int AnimatedMovement::IndexOf(const engine::Transform* waypoint) const {
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        if (waypoints[i].get() == waypoint) return static_cast<int>(i);
    }
    return -1;
}

float AnimatedMovement::Special(const engine::Transform* end) const {
    const int index = IndexOf(end);
    if (index >= 0 && index < static_cast<int>(specialDurationsPerSegment.size()))
        return specialDurationsPerSegment[static_cast<std::size_t>(index)];
    if (specialDurationsPerSegment.empty()) return durationUnit == DurationUnit::Speed ? speed : time;
    return std::accumulate(specialDurationsPerSegment.begin(), specialDurationsPerSegment.end(), 0.0f) /
           static_cast<float>(specialDurationsPerSegment.size());
}

float AnimatedMovement::RouteFraction(float t) const {
    const auto n = static_cast<float>(waypoints.size());
    const float along = lastWaypointDirection > 0 ? t : 1.0f - t;
    return along / n + static_cast<float>(lastWaypointIndex) / n;
}

float AnimatedMovement::CalculateMovementTime(float t, float distance, const engine::Transform* end) const {
    const float step = engine::Time::fixedDeltaTime();
    if (durationUnit == DurationUnit::Speed) {
        switch (durationApplication) {
            case DurationApplication::WholePath:
                if (pathTotalLength <= 0.0f) return 1.0f;
                return t + step * speed *
                               speedMultiplierCurve.Evaluate(timeCurve.Evaluate(RouteFraction(t))) /
                               pathTotalLength;
            case DurationApplication::SegmentSpecial:
                if (distance <= 0.0f) return 1.0f;
                return t + step * Special(end) * speedMultiplierCurve.Evaluate(t) / distance;
            default:
                // A segment of no length (the first, without a spawn point) takes one step.
                if (distance <= 0.0f) return 1.0f;
                return t + step * speed * speedMultiplierCurve.Evaluate(t) / distance;
        }
    }
    switch (durationApplication) {
        case DurationApplication::WholePath:
            return t + step / (time / static_cast<float>(waypoints.size() - 1));
        case DurationApplication::SegmentSpecial:
            return t + step / Special(end);
        default:
            return t + step / time;
    }
}

float AnimatedMovement::CalculateCurvedTime(float t) const {
    if (durationUnit == DurationUnit::Speed) return t;
    if (durationApplication != DurationApplication::WholePath) return timeCurve.Evaluate(t);
    const auto n = static_cast<float>(waypoints.size());
    const float fromIndex =
        (timeCurve.Evaluate(RouteFraction(t)) - static_cast<float>(lastWaypointIndex) / n) * n;
    // Backward the route fraction runs from the next waypoint's end of the segment: the
    // object is placed from the previous waypoint toward the next all the same.
    return lastWaypointDirection > 0 ? fromIndex : 1.0f - fromIndex;
}

float AnimatedMovement::GetDelayBeforeSegment(const engine::Transform* end) const {
    if (!useBeforeDelayForEachSegment) return delayBeforeEachPoint.GetRandom();
    const int index = IndexOf(end);
    if (index < 0 || index >= static_cast<int>(specialDelaysBeforeEachSegment.size())) return 0.0f;
    return specialDelaysBeforeEachSegment[static_cast<std::size_t>(index)];
}

void AnimatedMovement::Describe(engine::Fields& f) {
    TransformAnimation::Describe(f);
    f("animationEventSound", animationEventSound);
    f("soundOnce", soundOnce);
    f("canPlaySound", canPlaySound);
    f("targetTransform", targetTransform);
    f("graphicsHolder", graphicsHolder);
    f("spawnPoint", spawnPoint);
    f("waypoints", waypoints);
    f("loopMode", loopMode);
    f("durationUnit", durationUnit);
    f("durationApplication", durationApplication);
    f("speed", speed);
    f("speedMultiplierCurve", speedMultiplierCurve);
    f("time", time);
    f("timeCurve", timeCurve);
    f("specialDurationsPerSegment", specialDurationsPerSegment);
    f("delayAfterStart", delayAfterStart);
    f("useBeforeDelayForEachSegment", useBeforeDelayForEachSegment);
    f("delayBeforeEachPoint", delayBeforeEachPoint);
    f("specialDelaysBeforeEachSegment", specialDelaysBeforeEachSegment);
    f("useSpecialDelayAfterLastPoint", useSpecialDelayAfterLastPoint);
    f("delayAfterLastPoint", delayAfterLastPoint);
}

}  // namespace game
