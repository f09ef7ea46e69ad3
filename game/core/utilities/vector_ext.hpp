#pragma once
// Small vector helpers; each returns a new value.
#include <limits>

#include "engine/core/math.hpp"

namespace game::VectorExt {

using engine::Vector2;
using engine::Vector3;

inline const Vector3 NaN3{std::numeric_limits<float>::quiet_NaN()};
inline const Vector2 NaN2{std::numeric_limits<float>::quiet_NaN()};

Vector3 SetX(const Vector3& v, float x);
Vector3 SetY(const Vector3& v, float y);
Vector3 SetZ(const Vector3& v, float z);
Vector2 SetX(const Vector2& v, float x);
Vector2 SetY(const Vector2& v, float y);
// The largest of x, y and z.
float Max(const Vector3& v);
// Where value's projection falls along a to b, not clamped (0 at a, 1 at b); 0 when a equals b.
float InverseLerp(const Vector3& a, const Vector3& b, const Vector3& value);
// Per axis, each t clamped to [0, 1].
Vector3 Lerp(const Vector3& a, const Vector3& b, float tX, float tY, float tZ);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float tX, float tY, float tZ);
Vector2 Lerp(const Vector2& a, const Vector2& b, float tX, float tY);
Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float tX, float tY);
bool IsAnyNaN(const Vector3& v);
bool IsAnyNaN(const Vector2& v);
bool IsAnyInfinite(const Vector3& v);
bool IsAnyInfinite(const Vector2& v);

}  // namespace game::VectorExt
