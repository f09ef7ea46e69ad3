#pragma once
// Value tweens and delayed calls, stepped once a frame in the engine's tween phase (after
// Update and the sequences). A tween waits its delay, captures its start value when it
// begins, then sets the eased value every frame until its duration has passed, calling
// its step callback after each set and its completion callback once at the end. It runs
// on scaled time (standing still while paused) unless set to real time. A tween with a
// target dies silently when the target is destroyed; tweens are killed by handle or by
// target. Tweens made during the tween phase take their first step in the next frame.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/runtime/system.hpp"
#include "engine/tween/ease.hpp"

namespace engine::tween {

namespace detail {

struct TweenState {
    virtual ~TweenState() = default;
    // The start value is read here, when the delay has passed.
    virtual void Begin() {}
    virtual void Apply(float /*eased*/) {}
    // Jumps to the given value now and tweens back to the value held now.
    virtual void MakeFrom() {}
    virtual void MakeRelative() {}

    float duration = 0.0f;
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    float elapsed = 0.0f;
    bool realTime = false;
    bool active = true;
    bool started = false;
    Ease ease = Ease::OutQuad;
    EaseFunction customEase;
    Ref<Object> target;
    bool hasTarget = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    // How a failing completion callback is named in the log.
    const char* completionName = "A tween's completion callback";
};

inline float Interpolate(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 Interpolate(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}
inline Vector3 Interpolate(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
inline Color Interpolate(const Color& a, const Color& b, float t) {
    return Color::LerpUnclamped(a, b, t);
}
inline Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float t) {
    return math::SlerpUnclamped(a, b, t);
}

inline float Offset(float a, float b) {
    return a + b;
}
inline Vector2 Offset(const Vector2& a, const Vector2& b) {
    return a + b;
}
inline Vector3 Offset(const Vector3& a, const Vector3& b) {
    return a + b;
}
inline Color Offset(const Color& a, const Color& b) {
    return a + b;
}
inline Quaternion Offset(const Quaternion& a, const Quaternion& b) {
    return b * a;
}

template <class T>
struct ValueTween final : TweenState {
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T start{};
    T end{};
    bool from = false;
    bool relative = false;

    void Begin() override {
        if (from) return;  // both ends were fixed when it was made a from-tween
        start = getter();
        if (relative) end = Offset(start, end);
    }
    void Apply(float eased) override { setter(Interpolate(start, end, eased)); }
    void MakeFrom() override {
        if (from) return;
        from = true;
        T current = getter();
        start = relative ? Offset(current, end) : end;
        end = current;
        setter(start);
    }
    void MakeRelative() override { relative = true; }
};

}  // namespace detail

// A handle to a running tween; it outlives the tween harmlessly.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    bool IsActive() const;
    // Stops the tween; with `complete` it first jumps to its end and calls its completion.
    void Kill(bool complete = false);

    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseFunction ease);
    Tween& SetDelay(float seconds);
    // Real time runs while the game is paused; scaled time is the default.
    Tween& SetRealTime(bool realTime = true);
    Tween& SetTarget(const Object* target);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    // Tweens from the given value to the one held now; the value jumps at once.
    Tween& From();
    // The given value is an offset from the start value.
    Tween& SetRelative();

    float Duration() const;
    float Elapsed() const;

  private:
    std::shared_ptr<detail::TweenState> Lock() const { return state_.lock(); }
    std::weak_ptr<detail::TweenState> state_;
};

// The engine system that steps every tween.
class TweenSystem final : public System {
  public:
    SystemRank rank() const override { return SystemRank::Tweens; }
    void Tweens() override;

    Tween Add(std::shared_ptr<detail::TweenState> state);
    // Kills every tween whose target is `target`; returns how many.
    int KillTarget(const Object* target, bool complete);
    int KillAll();
    int ActiveCount() const;

  private:
    void Step(detail::TweenState& state);
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

// The tween system of the current engine.
TweenSystem& Current();

// Tweens any value with a getter and a setter to `end`.
template <class T>
Tween To(std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(const T&)>> setter, const T& end, float duration) {
    auto state = std::make_shared<detail::ValueTween<T>>();
    state->getter = std::move(getter);
    state->setter = std::move(setter);
    state->end = end;
    state->duration = duration;
    return Current().Add(std::move(state));
}

// Calls `callback` once after `delay` seconds.
Tween DelayedCall(float delay, std::function<void()> callback, bool realTime = false);

int Kill(const Object* target, bool complete = false);

}  // namespace engine::tween
