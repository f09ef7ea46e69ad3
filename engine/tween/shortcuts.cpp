/*
 * Builds each transform tween from a getter and a setter handed to the generic To, with the
 * transform as target. Moves and scales interpolate vectors; rotations interpolate quaternions or
 * Euler angles, depending on the mode.
 */
#include "engine/tween/shortcuts.hpp"

#include "engine/scene/transform.hpp"

namespace engine::tween {

namespace {
// The lambdas hold a bare pointer, so the target is what stops the tween before they touch a
// destroyed transform.
template <class T, class Get, class Set>
Tween OnTransform(Transform* transform, const T& end, float duration, Get get, Set set) {
    // The empty handle accepts every later chained call and does nothing.
    if (!transform) return {};
    return To<T>([transform, get] { return get(*transform); },
                 [transform, set](const T& v) { set(*transform, v); }, end, duration)
        .SetTarget(transform);
}

Tween RotateEuler(Transform* transform, const Vector3& endEuler, float duration, RotateMode mode,
                  bool local) {
    // Angles are interpolated as plain numbers here: from 0 to 720 on one axis makes two full
    // turns. As a quaternion, 720 degrees is the same as no rotation, so nothing would turn.
    if (mode == RotateMode::FastBeyond360) {
        return OnTransform<Vector3>(
            transform, endEuler, duration,
            [local](const Transform& t) { return local ? t.localEulerAngles() : t.eulerAngles(); },
            [local](Transform& t, const Vector3& v) {
                local ? t.SetLocalEulerAngles(v) : t.SetEulerAngles(v);
            });
    }
    return OnTransform<Quaternion>(
        transform, math::Euler(endEuler), duration,
        [local](const Transform& t) { return local ? t.localRotation() : t.rotation(); },
        [local](Transform& t, const Quaternion& q) { local ? t.SetLocalRotation(q) : t.SetRotation(q); });
}
}  // namespace

Tween Move(Transform* transform, const Vector3& end, float duration) {
    return OnTransform<Vector3>(
        transform, end, duration, [](const Transform& t) { return t.position(); },
        [](Transform& t, const Vector3& v) { t.SetPosition(v); });
}

Tween LocalMove(Transform* transform, const Vector3& end, float duration) {
    return OnTransform<Vector3>(
        transform, end, duration, [](const Transform& t) { return t.localPosition(); },
        [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); });
}

Tween Rotate(Transform* transform, const Vector3& endEuler, float duration, RotateMode mode) {
    return RotateEuler(transform, endEuler, duration, mode, false);
}

Tween LocalRotate(Transform* transform, const Vector3& endEuler, float duration, RotateMode mode) {
    return RotateEuler(transform, endEuler, duration, mode, true);
}

Tween Scale(Transform* transform, const Vector3& end, float duration) {
    return OnTransform<Vector3>(
        transform, end, duration, [](const Transform& t) { return t.localScale(); },
        [](Transform& t, const Vector3& v) { t.SetLocalScale(v); });
}

Tween Scale(Transform* transform, float end, float duration) {
    return Scale(transform, Vector3(end), duration);
}

}  // namespace engine::tween
