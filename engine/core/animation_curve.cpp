/*
 * Keeps keys sorted by time and evaluates the segment around a given time. SetKeys, which the
 * constructor also uses, sets up the order that the binary search in Evaluate needs.
 */
#include "engine/core/animation_curve.hpp"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Negated so that a NaN time returns here. Past both tests the time lies strictly between the
    // end keys, so the search below finds a key that has a predecessor.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (!(time < keys_.back().time)) return keys_.back().value;
    // The first key after `time`; keys at equal times form a step, the later key holding.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float d = k1.time - k0.time;
    if (!(d > 0.0f)) return k1.value;
    // Position within the segment, 0 to 1. With zero slopes, keys (0, 0) and (2, 10) at time 1
    // give s = 0.5 and the value 5.
    float s = (time - k0.time) / d;
    float s2 = s * s;
    float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * d * k0.outSlope +
           (-2.0f * s3 + 3.0f * s2) * k1.value + (s3 - s2) * d * k1.inSlope;
}

}  // namespace engine
