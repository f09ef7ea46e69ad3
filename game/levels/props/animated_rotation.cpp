#include "game/levels/props/animated_rotation.hpp"

#include <algorithm>
#include <utility>

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/utilities/curves.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool ANIMATED_ROTATION_REGISTERED =
    engine::ComponentTypes::Register<AnimatedRotation>("AnimatedRotation");
[[maybe_unused]] const bool ANIMATED_ROTATION_OPERATIONS_REGISTERED =
    engine::Operations::Register<AnimatedRotation>("AnimatedRotation",
                                                   {
                                                       {"Play", &AnimatedRotation::Play},
                                                       {"Stop", &AnimatedRotation::Stop},
                                                       {"Restart", &AnimatedRotation::Restart},
                                                       {"SetStopped", &AnimatedRotation::SetStopped},
                                                   });
}  // namespace

engine::Transform* AnimatedRotation::AffectTransform() const {
    return targetTransform ? targetTransform.get() : transform();
}

void AnimatedRotation::Awake() {
    for (RangeF* range : {&delayAfterStart, &delayAfterReachingTarget})
        range->max = std::max(range->max, range->min);
    fromAngle = engine::math::EulerAngles(engine::math::Euler(fromAngle));
    toAngle = engine::math::EulerAngles(engine::math::Euler(toAngle));
    TransformAnimation::Awake();
}

engine::Quaternion AnimatedRotation::GetQuaternionInSpace() const {
    const engine::Transform* turned = AffectTransform();
    return space == RotationSpace::Local ? turned->localRotation() : turned->rotation();
}

void AnimatedRotation::SetQuaternionInSpace(const engine::Quaternion& rotation) const {
    engine::Transform* turned = AffectTransform();
    if (space == RotationSpace::Local) {
        turned->SetLocalRotation(rotation);
    } else {
        turned->SetRotation(rotation);
    }
}

void AnimatedRotation::Play() {
    if (isPlaying_) return;
    isPlaying_ = true;
    if (mode == RotationMode::ToFrom) SetQuaternionInSpace(engine::math::Euler(fromAngle));
    if (target == RotationTarget::AroundPoint && !aroundTransform) {
        Stop();
        return;
    }
    StopSequence(playback_);
    playback_ = StartSequence(PlaybackSequence());
}

void AnimatedRotation::Stop() {
    if (!isPlaying_) return;
    isPlaying_ = false;
    StopSequence(playback_);
}

engine::Sequence AnimatedRotation::PlaybackSequence() {
    if (canSpawn) co_yield engine::WaitUntil([this] { return SpawnablesLoaded(); });
    if (const float delay = delayAfterStart.GetRandom(); delay > 0.0f) co_yield engine::WaitForSeconds(delay);
    nextSpawnTime = 0.0f;
    nextDropTime = engine::Time::time();
    while (isPlaying_) {
        if (mode == RotationMode::Constant) {
            const engine::Quaternion turn =
                engine::math::Euler(constantAngle * speed * engine::Time::deltaTime());
            engine::Transform* turned = AffectTransform();
            if (space == RotationSpace::Local) {
                turned->SetLocalRotation(turned->localRotation() * turn);
            } else {
                turned->SetRotation(turn * turned->rotation());
            }
            if (canSpawn) {
                const float now = engine::Time::time();
                if (now >= nextSpawnTime && shouldSpawn) {
                    SpawnPhysicsObstacle();
                } else if (CarriesBody() && now >= nextDropTime && shouldDrop) {
                    if (delayBeforeDrop > 0.0f) co_yield engine::WaitForSeconds(delayBeforeDrop);
                    DropPhysicsObstacle();
                    co_yield nullptr;
                }
            }
            co_yield nullptr;
        } else if (target == RotationTarget::Self) {
            // Named first: g++ 12 destroys the temporaries of a co_yield expression twice.
            engine::Sequence turn = TurnSequence();
            co_yield std::move(turn);
        } else {
            co_yield nullptr;
        }
        ++completedTargets;
        if (!repeatAnimation) Stop();
    }
}

engine::Sequence AnimatedRotation::TurnSequence() {
    const engine::Quaternion from = loop ? GetQuaternionInSpace() : engine::math::Euler(fromAngle);
    const bool outward = completedTargets % 2 == 0;
    const engine::Quaternion to = engine::math::Euler(loop && !outward ? fromAngle : toAngle);
    if (canSpawn && outward) SpawnPhysicsObstacle();
    float t = 0.0f;
    do {
        const float factor = type == RotationType::Smooth ? Curves::smooth.Evaluate(t) : t;
        SetQuaternionInSpace(engine::math::Lerp(from, to, std::clamp(factor, 0.0f, 1.0f)));
        t += engine::Time::deltaTime() / time;
        co_yield nullptr;
    } while (t < 1.0f);
    if (canSpawn && outward) {
        if (delayBeforeDrop > 0.0f) co_yield engine::WaitForSeconds(delayBeforeDrop);
        DropPhysicsObstacle();
    }
    if (const float delay = delayAfterReachingTarget.GetRandom(); delay > 0.0f)
        co_yield engine::WaitForSeconds(delay);
    if (stopped) co_yield engine::WaitWhile([this] { return stopped; });
}

void AnimatedRotation::SpawnPhysicsObstacle() {
    if (!SpawnCarriedBody()) return;
    shouldSpawn = false;
    shouldDrop = true;
    nextDropTime = engine::Time::time() + dropEverySeconds;
}

void AnimatedRotation::DropPhysicsObstacle() {
    if (!DropCarriedBody(AffectTransform())) return;
    shouldSpawn = true;
    shouldDrop = false;
    nextSpawnTime = engine::Time::time() + spawnEverySeconds;
}

void AnimatedRotation::Describe(engine::Fields& f) {
    TransformAnimation::Describe(f);
    f("targetTransform", targetTransform);
    f("repeatAnimation", repeatAnimation);
    f("loop", loop);
    f("mode", mode);
    f("target", target);
    f("space", space);
    f("type", type);
    f("aroundTransform", aroundTransform);
    f("fromAngle", fromAngle);
    f("toAngle", toAngle);
    f("constantAngle", constantAngle);
    f("speed", speed);
    f("time", time);
    f("delayAfterStart", delayAfterStart);
    f("delayAfterReachingTarget", delayAfterReachingTarget);
    f("delayBeforeDrop", delayBeforeDrop);
    f("spawnEverySeconds", spawnEverySeconds);
    f("dropEverySeconds", dropEverySeconds);
}

}  // namespace game
