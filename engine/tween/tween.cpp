/*
 * Keeps the running tweens in one list owned by the system, while handles hold weak pointers and
 * do nothing once the state is gone. Each frame Tweens passes every active entry to Step, which
 * counts the delay, begins the tween once, applies the eased value and runs the callbacks. Killing
 * and finishing only clear the active flag; entries leave the list at the end of the pass, so it
 * never shrinks while it is walked.
 */
#include "engine/tween/tween.hpp"

#include <algorithm>

#include "engine/core/guarded_call.hpp"
#include "engine/core/time.hpp"
#include "engine/runtime/engine.hpp"

namespace engine::tween {

namespace {
float EaseAt(const detail::TweenState& s, float t) {
    // A custom ease wins over the named one while it is set.
    return s.customEase ? s.customEase(t) : Evaluate(s.ease, t);
}

const Object* ContextOf(const detail::TweenState& s) {
    return s.hasTarget ? s.target.object() : nullptr;
}

void Finish(detail::TweenState& s) {
    // Cleared before the callback, so a Kill made from inside it returns at once and completion
    // cannot run twice.
    s.active = false;
    if (s.onComplete) GuardedCall(s.completionName, ContextOf(s), s.onComplete);
}
}  // namespace

bool Tween::IsActive() const {
    auto s = Lock();
    return s && s->active;
}

void Tween::Kill(bool complete) {
    auto s = Lock();
    if (!s || !s->active) return;
    // A tween whose target is gone must not touch it, even to complete.
    if (!complete || (s->hasTarget && !s->target.object())) {
        s->active = false;
        return;
    }
    // A tween still in its delay has not read its start value. A relative tween of 2 on a value of
    // 5 needs that to end at 7 and not at 2.
    if (!s->started) {
        s->started = true;
        s->Begin();
    }
    // Asks the ease for its end, so a custom curve that does not finish at 1 lands where a full
    // run would. The step callback is not called.
    s->Apply(EaseAt(*s, 1.0f));
    Finish(*s);
}

Tween& Tween::SetEase(Ease ease) {
    if (auto s = Lock()) {
        s->ease = ease;
        // Otherwise EaseAt would go on using the custom curve.
        s->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(EaseFunction ease) {
    if (auto s = Lock()) s->customEase = std::move(ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto s = Lock()) s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (auto s = Lock()) s->realTime = realTime;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (auto s = Lock()) {
        s->target = Ref<Object>(const_cast<Object*>(target));
        // Kept apart from the reference, so that a tween whose target is gone can be told from one
        // that never had a target.
        s->hasTarget = target != nullptr;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto s = Lock()) s->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto s = Lock()) s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::From() {
    // Sets the value immediately, even when there is a delay. Call SetRelative before this, since
    // the relative flag is read here and a from-tween ignores it later.
    if (auto s = Lock(); s && !s->started) s->MakeFrom();
    return *this;
}

Tween& Tween::SetRelative() {
    if (auto s = Lock(); s && !s->started) s->MakeRelative();
    return *this;
}

float Tween::Duration() const {
    auto s = Lock();
    return s ? s->duration : 0.0f;
}

float Tween::Elapsed() const {
    auto s = Lock();
    return s ? s->elapsed : 0.0f;
}

Tween TweenSystem::Add(std::shared_ptr<detail::TweenState> state) {
    // Made before the state is moved into the list, which would leave the pointer empty.
    Tween handle{state};
    tweens_.push_back(std::move(state));
    return handle;
}

void TweenSystem::Step(detail::TweenState& s) {
    if (s.hasTarget && !s.target.object()) {
        s.active = false;
        return;
    }
    float dt = s.realTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (s.delayElapsed < s.delay) {
        s.delayElapsed += dt;
        if (s.delayElapsed < s.delay) return;
        // Time left over from the delay goes to the tween: with a delay of 0.5, 0.4 already waited
        // and a frame of 0.2, it advances 0.1.
        dt = s.delayElapsed - s.delay;
        s.delayElapsed = s.delay;
    }
    if (!s.started) {
        s.started = true;
        s.Begin();
    }
    s.elapsed = std::min(s.elapsed + dt, s.duration);
    // A zero duration is complete on its first step, which is also how delayed calls fire.
    float t = s.duration > 0.0f ? s.elapsed / s.duration : 1.0f;
    s.Apply(EaseAt(s, t));
    // A failing step callback kills its tween, which then never completes.
    if (s.onUpdate && !GuardedCall("A tween's step callback", ContextOf(s), s.onUpdate)) {
        s.active = false;
        return;
    }
    // The step callback may have killed or completed the tween already.
    if (s.active && t >= 1.0f) Finish(s);
}

void TweenSystem::Tweens() {
    // Tweens added by callbacks during this pass wait for the next frame.
    std::size_t count = tweens_.size();
    // Goes by index because callbacks may add tweens and reallocate the list.
    for (std::size_t i = 0; i < count; ++i) {
        // The copy keeps the state alive while its own callbacks run.
        std::shared_ptr<detail::TweenState> s = tweens_[i];
        if (!s->active) continue;
        // A getter, setter or ease that throws kills its tween.
        if (!GuardedCall("A tween", ContextOf(*s), [&] { Step(*s); })) s->active = false;
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->active; }),
                  tweens_.end());
}

int TweenSystem::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    // Completion callbacks can add tweens, so a copy is walked; tweens they add for this target
    // survive.
    std::vector<std::shared_ptr<detail::TweenState>> snapshot = tweens_;
    for (const auto& s : snapshot) {
        if (!s->active || !s->hasTarget || s->target.object() != target) continue;
        Tween(s).Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::KillAll() {
    int killed = 0;
    for (const auto& s : tweens_) {
        if (s->active) ++killed;
        // Runs no callbacks, and the entries stay listed until the next pass removes them.
        s->active = false;
    }
    return killed;
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return s->active; }));
}

TweenSystem& Current() {
    return Engine::Current().GetSystem<TweenSystem>();
}

// Uses the plain state, which has no value to set and zero duration. Even without a delay the
// callback waits for a step and never runs inside this call.
Tween DelayedCall(float delay, std::function<void()> callback, bool realTime) {
    auto state = std::make_shared<detail::TweenState>();
    state->delay = std::max(0.0f, delay);
    state->realTime = realTime;
    state->onComplete = std::move(callback);
    state->completionName = "A delayed call";
    return Current().Add(std::move(state));
}

int Kill(const Object* target, bool complete) {
    return Current().KillTarget(target, complete);
}

}  // namespace engine::tween
