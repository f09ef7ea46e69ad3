/*
 * Builds rays, planes and boxes from their defining values, normalising directions and normals.
 * Both Encapsulate overloads go through SetMinMax, which turns corners back into centre and
 * half-size.
 */
#include "engine/core/geometry.hpp"

namespace engine {

Ray::Ray(const Vector3& o, const Vector3& d) : origin(o), direction(math::Normalize(d)) {}

// The normal is initialised before the distance, which uses its unit length. Normal (0, 2, 0)
// through (0, 3, 0) gives distance -3.
Plane::Plane(const Vector3& n, const Vector3& pointOnPlane)
    : normal(math::Normalize(n)), distance(-glm::dot(normal, pointOnPlane)) {}

Plane::Plane(const Vector3& n, float d) : normal(math::Normalize(n)), distance(d) {}

void Bounds::SetMinMax(const Vector3& lo, const Vector3& hi) {
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
}

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
    // The centre moves with the matrix; each world half-extent sums the absolute
    // contributions of the local axes.
    Bounds out;
    out.center = math::MultiplyPoint(m, local.center);
    Vector3 e{0.0f};
    for (int axis = 0; axis < 3; ++axis) {
        // Absolute values keep opposite axes from cancelling: a quarter turn about z takes
        // half-extents (2, 1, 1) to (1, 2, 1).
        Vector3 column(m[axis]);
        e += glm::abs(column) * local.extents[axis];
    }
    out.extents = e;
    return out;
}

}  // namespace engine
