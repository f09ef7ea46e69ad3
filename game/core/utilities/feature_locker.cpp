#include "game/core/utilities/feature_locker.hpp"

#include "engine/core/time.hpp"
#include "engine/runtime/engine.hpp"

namespace game {

FeatureLocker& FeatureLocker::operator=(const FeatureLocker& other) {
    if (this != &other) Unlock();
    return *this;
}

// The countdown refers to this locker, so it cannot outlive it.
FeatureLocker::~FeatureLocker() {
    StopCountdown();
}

void FeatureLocker::Setup(engine::Component* behaviour) {
    behaviour_ = behaviour;
}

void FeatureLocker::Lock(float time) {
    if (time > time_) time_ = time;
    if (locked_) return;
    // This locker is a part of its component, or of a behaviour run on it, and stops the
    // countdown when it goes: the component owns the countdown too.
    engine::Component* host = behaviour_.get();
    lockCoroutine_ =
        engine::Engine::Current().routines().Start(LockSequence(), host, engine::SequencePhase::Frame, host);
    locked_ = true;
}

void FeatureLocker::Lock() {
    StopCountdown();
    time_ = 0.0f;
    locked_ = true;
}

void FeatureLocker::Unlock() {
    StopCountdown();
    locked_ = false;
    time_ = 0.0f;
}

void FeatureLocker::StopCountdown() {
    if (lockCoroutine_.IsRunning()) {
        if (engine::Engine* engine = engine::Engine::TryCurrent()) engine->routines().Stop(lockCoroutine_);
    }
    lockCoroutine_ = {};
}

engine::Sequence FeatureLocker::LockSequence() {
    while (time_ > 0.0f) {
        time_ -= engine::Time::deltaTime();
        co_yield nullptr;
    }
    Unlock();
}

}  // namespace game
