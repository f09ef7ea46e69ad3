#pragma once
// A Bézier path sampled into vertices, each with its tangent, normal, distance along the
// path and fraction of the length. Straight stretches keep only their end vertices; bends
// get a vertex wherever the direction turns by more than the allowed angle. Normals are
// rotation-minimising, starting from the world's up where the first tangent allows, so a
// path lying flat has normals pointing up. Queries between vertices interpolate linearly.
#include <cstddef>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/spline/bezier_path.hpp"

namespace engine::spline {

enum class EndOfPath {
    // Fractions repeat: past the end the path starts over.
    Loop = 0,
    // Fractions are clamped to the ends.
    Stop = 1,
};

class VertexPath {
  public:
    // Samples the path with its points taken through `transform` (a change of space).
    explicit VertexPath(const BezierPath& path, const Matrix4x4& transform = Matrix4x4(1.0f),
                        float maxAngleError = 0.3f, float minVertexDistance = 0.0f);

    float length() const { return length_; }
    bool isClosed() const { return closed_; }
    std::size_t NumPoints() const { return vertices_.size(); }
    const Vector3& GetVertex(std::size_t i) const { return vertices_[i]; }
    const Vector3& GetTangent(std::size_t i) const { return tangents_[i]; }
    const Vector3& GetNormal(std::size_t i) const { return normals_[i]; }
    float GetCumulativeLength(std::size_t i) const { return cumulative_[i]; }

    Vector3 GetPointAtTime(float t, EndOfPath end = EndOfPath::Loop) const;
    Vector3 GetDirectionAtTime(float t, EndOfPath end = EndOfPath::Loop) const;
    Vector3 GetNormalAtTime(float t, EndOfPath end = EndOfPath::Loop) const;
    // Looks along the direction with the normal as up.
    Quaternion GetRotationAtTime(float t, EndOfPath end = EndOfPath::Loop) const;

    Vector3 GetPointAtDistance(float d, EndOfPath end = EndOfPath::Loop) const;
    Vector3 GetDirectionAtDistance(float d, EndOfPath end = EndOfPath::Loop) const;
    Vector3 GetNormalAtDistance(float d, EndOfPath end = EndOfPath::Loop) const;
    Quaternion GetRotationAtDistance(float d, EndOfPath end = EndOfPath::Loop) const;

    Vector3 GetClosestPointOnPath(const Vector3& point) const;
    // Fraction 0..1 of the path point nearest to `point`.
    float GetClosestTimeOnPath(const Vector3& point) const;
    float GetClosestDistanceAlongPath(const Vector3& point) const;

  private:
    struct Place {
        std::size_t previous;
        std::size_t next;
        float between;  // 0 at previous, 1 at next
    };
    struct Nearest {
        std::size_t segment;
        float between;
        Vector3 point;
    };
    Place PlaceAtTime(float t, EndOfPath end) const;
    Nearest FindNearest(const Vector3& point) const;
    float DistanceToTime(float d) const { return length_ > 0.0f ? d / length_ : 0.0f; }
    void ComputeNormals();

    std::vector<Vector3> vertices_;
    std::vector<Vector3> tangents_;
    std::vector<Vector3> normals_;
    std::vector<float> cumulative_;
    std::vector<float> times_;
    float length_ = 0.0f;
    bool closed_ = false;
};

}  // namespace engine::spline
