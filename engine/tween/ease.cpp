/*
 * Turns progress into eased progress with one switch over the curve, keeping no state between
 * calls. Evaluate clamps first, and the helpers above it rely on that. Simple curves are computed
 * in place, while power, elastic and bounce shapes go to helpers. The bounce curves all come from
 * OutBounce by mirroring and halving.
 */
#include "engine/tween/ease.hpp"

#include <cmath>

#include "engine/core/math.hpp"

namespace engine::tween {

namespace {

// Sets how far the back curves overshoot: in-back dips to about -0.1 near t = 0.42, and out-back
// rises to about 1.1.
constexpr float BACK = 1.70158f;
// Larger because the in-out halves its result; the dip then stays at about a tenth.
constexpr float BACK_IN_OUT = BACK * 1.525f;
constexpr float HALF_PI = math::PI * 0.5f;

// Four parabolas of the same steepness. As n equals d squared, the first reaches 1 at t = 1/d. For
// t = 0.5 the second applies: the offset is about -0.045, which gives 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        // Measures t from the middle of this arc. At either edge the offset is 0.5/d, so the value
        // is 0.25 + 0.75 = 1 and the arcs join without a jump.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t) {
    // The formula misses 0 slightly at the start (about -0.0005), so the ends are returned as they
    // are.
    if (t <= 0.0f || t >= 1.0f) return t;
    constexpr float c = 2.0f * math::PI / 3.0f;
    // The swing doubles every tenth of t and repeats every 0.3.
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
}

float OutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t;
    constexpr float c = 2.0f * math::PI / 3.0f;
    // The mirror of InElastic, equal to 1 - InElastic(1 - t).
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
}

float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t;
    constexpr float c = 2.0f * math::PI / 4.5f;
    // Both halves give 0.5 at t = 0.5, where the sine is -1.
    if (t < 0.5f) return -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f;
    return std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) * 0.5f + 1.0f;
}

// In-out of a power curve: the in-curve on the first half, its mirror on the second.
float InOutPower(float t, float power) {
    // With power 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875. The base stays non-negative in
    // both halves.
    if (t < 0.5f) return std::pow(2.0f * t, power) * 0.5f;
    return 1.0f - std::pow(-2.0f * t + 2.0f, power) * 0.5f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Also keeps the square roots of the circular curves from going negative.
    t = math::Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * HALF_PI);
        case Ease::OutSine:
            return std::sin(t * HALF_PI);
        case Ease::InOutSine:
            return -(std::cos(math::PI * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return InOutPower(t, 2.0f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return InOutPower(t, 3.0f);
        case Ease::InQuart:
            return std::pow(t, 4.0f);
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return InOutPower(t, 4.0f);
        case Ease::InQuint:
            return std::pow(t, 5.0f);
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return InOutPower(t, 5.0f);
        case Ease::InExpo:
            // The power alone would give about 0.001 at 0; the other exponential curves guard
            // their ends likewise.
            return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f || t == 1.0f) return t;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) * 0.5f;
        case Ease::InBack:
            return (BACK + 1.0f) * t * t * t - BACK * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (BACK + 1.0f) * u * u * u + BACK * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (4.0f * t * t * ((BACK_IN_OUT + 1.0f) * 2.0f * t - BACK_IN_OUT)) * 0.5f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) *
                                   ((BACK_IN_OUT + 1.0f) * (t * 2.0f - 2.0f) + BACK_IN_OUT) +
                               2.0f) *
                                  0.5f;
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a full bounce at double speed: t = 0.25 gives (1 - 0.7656) / 2, about
            // 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

}  // namespace engine::tween
