/*
 * Solves point, sphere and segment tests against boxes, spheres and capsules in closed form. Each
 * entry point takes world coordinates and brings them into the shape's own space, where a signed
 * distance settles containment and overlap, and a quadratic or slab test finds where a segment
 * enters. Poses must be rotation and translation only, since the inverse used is the transposed
 * basis. Other shape types yield no value, which callers must tell apart from a plain no.
 */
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
            // Per axis, how far the point lies beyond the face, negative within. With half extents
            // of 1, (3, 0, 0) gives q = (2, -1, -1) and a distance of 2, while (0.5, 0, 0) gives
            // (-0.5, -1, -1) and -0.5, the depth below the nearest face.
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
            // Clamping finds the nearest point of the axis segment; past an end, that is the
            // centre of the end sphere.
            onAxis[axis] = btClamped(p[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
            return (p - onAxis).length() - capsule.getRadius();
        }
        default:
            return std::nullopt;
    }
}

// The first entry of p + t d (t in [0, 1]) into a sphere about `center`, p outside it.
std::optional<SegmentEntry> EnterSphere(const btVector3& p, const btVector3& d, const btVector3& center,
                                        btScalar radius) {
    btVector3 m = p - center;
    btScalar a = d.length2();
    btScalar b = m.dot(d);
    btScalar c = m.length2() - radius * radius;
    // The smaller root of |m + t d| = radius is the entry. With m = (-3, 0, 0), d = (4, 0, 0) and
    // radius 1: a = 16, b = -12, c = 8, the discriminant is 16 and t = (12 - 4) / 16 = 0.5. A b of
    // zero or more means that the segment isn't approaching the centre.
    btScalar discriminant = b * b - a * c;
    if (!(a > 0) || b >= 0 || discriminant < 0) return std::nullopt;
    btScalar t = (-b - btSqrt(discriminant)) / a;
    if (t < 0 || t > 1) return std::nullopt;
    return SegmentEntry{t, (m + d * t) / radius};
}

// Clips the segment against the three pairs of faces: it is inside from the last entry to the
// first exit, and misses if the exit comes first. The axis entered last gives the normal, which
// points against the motion. An axis with almost no motion can only rule the box out.
std::optional<SegmentEntry> EnterBox(const btVector3& p, const btVector3& d, const btVector3& half) {
    btScalar enter = -BT_LARGE_FLOAT;
    btScalar exit = BT_LARGE_FLOAT;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (btFabs(d[axis]) < SIMD_EPSILON) {
            if (btFabs(p[axis]) > half[axis]) return std::nullopt;
            continue;
        }
        btScalar near = (-half[axis] - p[axis]) / d[axis];
        btScalar far = (half[axis] - p[axis]) / d[axis];
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        exit = std::min(exit, far);
    }
    if (enterAxis < 0 || enter > exit || enter < 0 || enter > 1) return std::nullopt;
    btVector3 normal(0, 0, 0);
    normal[enterAxis] = d[enterAxis] > 0 ? -1 : 1;
    return SegmentEntry{enter, normal};
}

// The capsule is the union of its side and its two end spheres; from outside, the segment
// enters the union where it first enters one of them (a cap's disc lies within its sphere).
std::optional<SegmentEntry> EnterCapsule(const btVector3& p, const btVector3& d,
                                         const btCapsuleShape& capsule) {
    int axis = capsule.getUpAxis();
    btScalar halfHeight = capsule.getHalfHeight();
    btScalar radius = capsule.getRadius();
    std::optional<SegmentEntry> best;
    btVector3 pAcross = p;
    btVector3 dAcross = d;
    pAcross[axis] = 0;
    dAcross[axis] = 0;
    btScalar a = dAcross.length2();
    btScalar b = pAcross.dot(dAcross);
    btScalar c = pAcross.length2() - radius * radius;
    btScalar discriminant = b * b - a * c;
    // The side is tested as an endless cylinder, and the hit counts only between the end centres.
    // A start within that cylinder (c <= 0) but outside the capsule lies past an end, so only a
    // sphere can be entered.
    if (a > SIMD_EPSILON && c > 0 && b < 0 && discriminant >= 0) {
        btScalar t = (-b - btSqrt(discriminant)) / a;
        btScalar along = p[axis] + d[axis] * t;
        if (t >= 0 && t <= 1 && btFabs(along) <= halfHeight) {
            best = SegmentEntry{t, (pAcross + dAcross * t) / radius};
        }
    }
    for (btScalar end : {halfHeight, -halfHeight}) {
        btVector3 center(0, 0, 0);
        center[axis] = end;
        std::optional<SegmentEntry> entry = EnterSphere(p, d, center, radius);
        if (entry && (!best || entry->fraction < best->fraction)) best = entry;
    }
    return best;
}

}  // namespace

bool IsPrimitive(const btCollisionShape& shape) {
    int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

std::optional<SegmentEntry> EnterSegment(const btCollisionShape& shape, const btTransform& pose,
                                         const btVector3& from, const btVector3& to) {
    const btVector3 p = pose.invXform(from);
    // Exactly on the surface is distance 0 and goes on to the entry test.
    if (SignedDistance(shape, p).value_or(-1) < 0) return std::nullopt;  // starts inside, or unknown
    // Left unnormalised, so that the fraction found in the shape's space holds for the world
    // segment too.
    btVector3 d = (to - from) * pose.getBasis();  // into the shape's space: the basis transposed
    std::optional<SegmentEntry> entry;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            entry = EnterBox(p, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            entry =
                EnterSphere(p, d, btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius());
            break;
        case CAPSULE_SHAPE_PROXYTYPE:
            entry = EnterCapsule(p, d, static_cast<const btCapsuleShape&>(shape));
            break;
        default:
            break;
    }
    if (entry) entry->normal = (pose.getBasis() * entry->normal).normalized();
    return entry;
}

std::optional<bool> ContainsPoint(const btCollisionShape& shape, const btTransform& pose,
                                  const btVector3& point) {
    std::optional<btScalar> d = SignedDistance(shape, pose.invXform(point));
    if (!d) return std::nullopt;
    // Strict, so a point on the surface is not contained.
    return *d < 0;
}

std::optional<bool> OverlapsSphere(const btCollisionShape& shape, const btTransform& pose,
                                   const btVector3& center, btScalar radius) {
    std::optional<btScalar> d = SignedDistance(shape, pose.invXform(center));
    if (!d) return std::nullopt;
    // A centre 2 away from the surface overlaps at radius 2.1 but only touches at 2, which gives
    // false. Inside the shape the distance is negative, so any radius from zero up overlaps.
    return *d < radius;
}

}  // namespace engine::physics_internal
