#include "engine/render/frustum.hpp"

#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    const Transform* t = camera.transform();
    Quaternion rotation = t->rotation();
    Vector3 position = t->position();
    float ty = std::tan(camera.fieldOfView * 0.5f * math::Deg2Rad);
    float tx = ty * camera.aspect();
    Vector3 forward = math::Rotate(rotation, math::Forward);
    auto side = [&](const Vector3& cameraNormal) {
        return Plane(math::Rotate(rotation, cameraNormal), position);
    };
    // A side plane holds the points with x >= -tx * z (left) and so on, in camera space.
    return {side({1.0f, 0.0f, tx}),
            side({-1.0f, 0.0f, tx}),
            side({0.0f, 1.0f, ty}),
            side({0.0f, -1.0f, ty}),
            Plane(forward, position + forward * camera.nearClipPlane),
            Plane(-forward, position + forward * camera.farClipPlane)};
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    for (const Plane& plane : planes) {
        // The box corner farthest along the normal; if even that is outside, all of it is.
        Vector3 corner =
            bounds.center + Vector3(plane.normal.x >= 0.0f ? bounds.extents.x : -bounds.extents.x,
                                    plane.normal.y >= 0.0f ? bounds.extents.y : -bounds.extents.y,
                                    plane.normal.z >= 0.0f ? bounds.extents.z : -bounds.extents.z);
        if (plane.GetDistanceToPoint(corner) < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
