#pragma once
// A camera's view volume as six planes whose normals point inward, in the order left,
// right, bottom, top, near, far; and the box test against such planes.
#include <array>

#include "engine/core/geometry.hpp"

namespace engine {

class Camera;

class GeometryUtility {
  public:
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    // True when the box lies at least partly on the inner side of every plane.
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

}  // namespace engine
