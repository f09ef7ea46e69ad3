#pragma once
// A scene component holding a Bézier path in its transform's space. The sampled path it
// hands out is in world space, rebuilt when the path is edited or the transform moves.
#include <cstdint>
#include <optional>

#include "engine/scene/component.hpp"
#include "engine/spline/bezier_path.hpp"
#include "engine/spline/vertex_path.hpp"

namespace engine::spline {

class SplinePath final : public Component {
  public:
    // Authored, in the transform's space.
    BezierPath bezierPath;
    float maxAngleError = 0.3f;
    float minVertexDistance = 0.0f;

    // The sampled path in world space.
    const VertexPath& path() const;

    void Describe(Fields& f) override;

  private:
    mutable std::optional<VertexPath> cache_;
    mutable Matrix4x4 cachedMatrix_{1.0f};
    mutable std::uint64_t cachedVersion_ = 0;
    mutable float cachedAngle_ = 0.0f;
    mutable float cachedDistance_ = 0.0f;
};

}  // namespace engine::spline
