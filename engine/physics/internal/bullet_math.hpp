/*
 * Copies vectors, rotations and poses between glm and Bullet component by component, with no
 * change of axes or units. The way back casts to float, because Bullet's scalar may be double.
 */
#pragma once
// Conversions between the engine's glm types and Bullet's.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/math.hpp"

namespace engine::physics_internal {

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 ToVec(const btVector3& v) {
    return Vector3(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
// glm's constructor takes w first and Bullet's takes it last, so the identity, (0, 0, 0, 1) for
// Bullet, goes in as (1, 0, 0, 0).
inline Quaternion ToQuat(const btQuaternion& q) {
    return Quaternion(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
                      static_cast<float>(q.z()));
}
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace engine::physics_internal
