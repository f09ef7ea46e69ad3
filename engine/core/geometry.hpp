#pragma once
// Geometric value types shared by rendering, physics and game code: a ray, a plane and an
// axis-aligned box. A plane holds the points p with dot(normal, p) + distance == 0; points
// on the side the normal points to lie at a positive distance.
#include "engine/core/math.hpp"

namespace engine {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // The direction is normalised.
    Ray(const Vector3& origin, const Vector3& direction);
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    // The normal is normalised.
    Plane(const Vector3& normal, const Vector3& pointOnPlane);
    Plane(const Vector3& normal, float distance);
    float GetDistanceToPoint(const Vector3& point) const { return glm::dot(normal, point) + distance; }
};

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Bounds() = default;
    Bounds(const Vector3& centre, const Vector3& size) : center(centre), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max);
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Grows the size by the amount on every axis.
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }
    bool operator==(const Bounds&) const = default;
};

// The world-space box around a local box carried by a transform matrix.
Bounds TransformBounds(const Matrix4x4& localToWorld, const Bounds& local);

}  // namespace engine
