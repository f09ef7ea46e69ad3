#pragma once
// Tweens of a transform's position, rotation and scale. Each has the transform as its
// target, so killing its tweens (or destroying it) stops them. A canvas group's fade is the
// interface's (engine/ui/canvas_group_fade.hpp).
#include "engine/tween/tween.hpp"

namespace engine {
class Transform;
}  // namespace engine

namespace engine::tween {

enum class RotateMode {
    // The shortest way from the start rotation to the end.
    Fast = 0,
    // Each Euler angle moves from the start's to the given one, so turns beyond 360
    // degrees are made in full.
    FastBeyond360 = 1,
};

Tween Move(Transform* transform, const Vector3& end, float duration);
Tween LocalMove(Transform* transform, const Vector3& end, float duration);
Tween Rotate(Transform* transform, const Vector3& endEuler, float duration,
             RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* transform, const Vector3& endEuler, float duration,
                  RotateMode mode = RotateMode::Fast);
Tween Scale(Transform* transform, const Vector3& end, float duration);
Tween Scale(Transform* transform, float end, float duration);

}  // namespace engine::tween
