#pragma once
// A line through a list of points, in world space or in the object's own space.
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

class LineRenderer final : public Renderer {
  public:
    bool useWorldSpace = true;
    float startWidth = 1.0f;
    float endWidth = 1.0f;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin; negative counts are 0.
    void SetPositionCount(int count);
    // An index outside the points is logged and ignored (reads give the origin).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& positions() const { return positions_; }

    Bounds bounds() const override;

    void Describe(Fields& f) override;

  private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
