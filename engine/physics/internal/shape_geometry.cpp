#include "engine/physics/internal/shape_geometry.hpp"

#include <algorithm>

namespace engine::physics_internal {

namespace {

// Distance from a point in the shape's own space to the shape's core: the box itself, the
// sphere's centre or the capsule's axis segment, less the rounding radius.
std::optional<btScalar> SignedDistance(const btCollisionShape& shape, const btVector3& p) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            btVector3 q(btFabs(p.x()) - half.x(), btFabs(p.y()) - half.y(), btFabs(p.z()) - half.z());
            btVector3 outside(std::max(q.x(), btScalar(0)), std::max(q.y(), btScalar(0)),
                              std::max(q.z(), btScalar(0)));
            btScalar inside = std::min(std::max(q.x(), std::max(q.y(), q.z())), btScalar(0));
            return outside.length() + inside;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return p.length() - static_cast<const btSphereShape&>(shape).getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            int axis = capsule.getUpAxis();
            btVector3 onAxis(0, 0, 0);
            onAxis[axis] = btClamped(p[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
            return (p - onAxis).length() - capsule.getRadius();
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<bool> ContainsPoint(const btCollisionShape& shape, const btTransform& pose,
                                  const btVector3& point) {
    std::optional<btScalar> d = SignedDistance(shape, pose.invXform(point));
    if (!d) return std::nullopt;
    return *d < 0;
}

std::optional<bool> OverlapsSphere(const btCollisionShape& shape, const btTransform& pose,
                                   const btVector3& center, btScalar radius) {
    std::optional<btScalar> d = SignedDistance(shape, pose.invXform(center));
    if (!d) return std::nullopt;
    return *d < radius;
}

}  // namespace engine::physics_internal
