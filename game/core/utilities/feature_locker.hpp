#pragma once
// A lock on one feature of a component: held until Unlock, or released by a countdown in
// scaled time that runs on the routine scheduler for the host component. A shorter timed
// lock never shortens a running one, and a lock without a time holds until Unlock.
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"

namespace engine {
class Component;
}

namespace game {

class FeatureLocker {
  public:
    FeatureLocker() = default;
    // A copy (an instantiated owner's) starts unlocked and without a host: the lock belongs
    // to the original's run.
    FeatureLocker(const FeatureLocker&) {}
    FeatureLocker& operator=(const FeatureLocker& other);
    ~FeatureLocker();

    // The component on whose behalf the countdown runs; set before the first timed lock.
    void Setup(engine::Component* behaviour);

    // Locks for at least `time` seconds; the countdown starts at the scheduler's next pass.
    void Lock(float time);
    // Locks until Unlock, whatever timed locks come before or after.
    void Lock();
    // Releases the lock, whoever placed it.
    void Unlock();

    bool locked() const { return locked_; }
    // Seconds left while a countdown runs; 0 when unlocked or locked without a time.
    float time() const { return time_; }

  private:
    engine::Sequence LockSequence();
    void StopCountdown();

    bool locked_ = false;
    float time_ = 0.0f;
    engine::Ref<engine::Component> behaviour_;
    engine::SequenceHandle lockCoroutine_;
};

}  // namespace game
