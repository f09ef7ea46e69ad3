#pragma once
// Exact tests on the primitive shapes (box, sphere, capsule), for queries that must know
// whether they start inside or overlapping a collider, and for rays, which are cheaper to
// solve in closed form than by Bullet's iterative casts. Mesh and empty shapes give no answer.
#include <optional>

#include <btBulletCollisionCommon.h>

namespace engine::physics_internal {

// Whether the point lies strictly inside the shape placed at `pose`.
std::optional<bool> ContainsPoint(const btCollisionShape& shape, const btTransform& pose,
                                  const btVector3& point);
// Whether a sphere overlaps (not just touches) the shape placed at `pose`.
std::optional<bool> OverlapsSphere(const btCollisionShape& shape, const btTransform& pose,
                                   const btVector3& center, btScalar radius);

// Where a segment first enters a shape: the fraction of the way along it and the outward
// surface normal there, in world space.
struct SegmentEntry {
    btScalar fraction;
    btVector3 normal;
};
bool IsPrimitive(const btCollisionShape& shape);
// The entry of the segment `from` -> `to` into the primitive shape placed at `pose`; nothing
// when it misses or starts inside.
std::optional<SegmentEntry> EnterSegment(const btCollisionShape& shape, const btTransform& pose,
                                         const btVector3& from, const btVector3& to);

}  // namespace engine::physics_internal
