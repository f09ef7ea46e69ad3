/*
 * Component-wise helpers for 2D and 3D vectors that leave their arguments unchanged. The clamped
 * interpolations limit their factors and hand over to the unclamped ones, so the blend itself is
 * written once per vector size.
 */
#include "game/core/utilities/vector_ext.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/utilities/math_ext.hpp"

namespace game::VectorExt {

namespace math = engine::math;

Vector3 SetX(const Vector3& v, float x) {
    return {x, v.y, v.z};
}
Vector3 SetY(const Vector3& v, float y) {
    return {v.x, y, v.z};
}
Vector3 SetZ(const Vector3& v, float z) {
    return {v.x, v.y, z};
}
Vector2 SetX(const Vector2& v, float x) {
    return {x, v.y};
}
Vector2 SetY(const Vector2& v, float y) {
    return {v.x, y};
}
// Compares signed values, not magnitudes: (-5, 1, 2) gives 2.
float Max(const Vector3& v) {
    return std::max({v.x, v.y, v.z});
}

float InverseLerp(const Vector3& a, const Vector3& b, const Vector3& value) {
    return MathExt::InverseLerpUnclamped(a, b, value);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float tX, float tY, float tZ) {
    return LerpUnclamped(a, b, math::Clamp01(tX), math::Clamp01(tY), math::Clamp01(tZ));
}
// Factors outside 0 to 1 extrapolate on their own axis: from 0 to 10 on each axis, factors 0.5, 2
// and -1 give (5, 20, -10).
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float tX, float tY, float tZ) {
    return {math::LerpUnclamped(a.x, b.x, tX), math::LerpUnclamped(a.y, b.y, tY),
            math::LerpUnclamped(a.z, b.z, tZ)};
}
Vector2 Lerp(const Vector2& a, const Vector2& b, float tX, float tY) {
    return LerpUnclamped(a, b, math::Clamp01(tX), math::Clamp01(tY));
}
Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float tX, float tY) {
    return {math::LerpUnclamped(a.x, b.x, tX), math::LerpUnclamped(a.y, b.y, tY)};
}

// NaN compares unequal even to itself, so an == test against NaN3 would never find one.
bool IsAnyNaN(const Vector3& v) {
    return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z);
}
bool IsAnyNaN(const Vector2& v) {
    return std::isnan(v.x) || std::isnan(v.y);
}
// True for either sign of infinity but not for NaN, so proving a vector finite takes IsAnyNaN as
// well.
bool IsAnyInfinite(const Vector3& v) {
    return std::isinf(v.x) || std::isinf(v.y) || std::isinf(v.z);
}
bool IsAnyInfinite(const Vector2& v) {
    return std::isinf(v.x) || std::isinf(v.y);
}

}  // namespace game::VectorExt
