/*
 * Finds the value of a keyframe channel at a given time and names the fields of the key and curve
 * records. The three public overloads share one template, which picks the matching Mix by the type
 * of the key's value.
 */
#include "engine/anim/bone_curve.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"

namespace engine {

namespace {
Vector3 Mix(const Vector3& a, const Vector3& b, float t) {
    return math::LerpUnclamped(a, b, t);
}
Quaternion Mix(const Quaternion& a, const Quaternion& b, float t) {
    return math::Slerp(a, b, t);
}
float Mix(float a, float b, float t) {
    return math::LerpUnclamped(a, b, t);
}

template <class Key, class Value>
Value SampleKeys(const std::vector<Key>& keys, float time, const Value& fallback) {
    // The two end checks also guard the search below: past them, `after` is neither the first key
    // nor the end.
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *after;
    const Key& a = *(after - 1);
    // For keys 10 at 0 s and 20 at 2 s, time 0.5 gives 0.5 / 2 = 0.25 and so 12.5. Of two inner
    // keys at one time the later is `a` from that time on, so the value jumps there.
    float span = b.time - a.time;
    return span > 0.0f ? Mix(a.value, b.value, (time - a.time) / span) : b.value;
}
}  // namespace

Vector3 Sample(const std::vector<Vector3Key>& keys, float time, const Vector3& fallback) {
    return SampleKeys(keys, time, fallback);
}
Quaternion Sample(const std::vector<RotationKey>& keys, float time, const Quaternion& fallback) {
    return SampleKeys(keys, time, fallback);
}
float Sample(const std::vector<FloatKey>& keys, float time, float fallback) {
    return SampleKeys(keys, time, fallback);
}

void Vector3Key::Describe(Fields& f) {
    f("time", time);
    f("value", value);
}
void RotationKey::Describe(Fields& f) {
    f("time", time);
    f("value", value);
}
void FloatKey::Describe(Fields& f) {
    f("time", time);
    f("value", value);
}

void BoneCurve::Describe(Fields& f) {
    f("path", path);
    f("position", position);
    f("rotation", rotation);
    f("scale", scale);
}

void RootMotionCurve::Describe(Fields& f) {
    f("position", position);
    f("yaw", yaw);
}

}  // namespace engine
