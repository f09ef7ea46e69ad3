#pragma once
// Exact tests on the primitive shapes, for queries that must know whether they start
// inside or overlapping a collider. Mesh and empty shapes give no answer.
#include <optional>

#include <btBulletCollisionCommon.h>

namespace engine::physics_internal {

// Whether the point lies strictly inside the shape placed at `pose`.
std::optional<bool> ContainsPoint(const btCollisionShape& shape, const btTransform& pose,
                                  const btVector3& point);
// Whether a sphere overlaps (not just touches) the shape placed at `pose`.
std::optional<bool> OverlapsSphere(const btCollisionShape& shape, const btTransform& pose,
                                   const btVector3& center, btScalar radius);

}  // namespace engine::physics_internal
