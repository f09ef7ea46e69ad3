#pragma once
// A trail behind a moving object: while emitting, the object's world position is recorded
// after each frame's movement whenever it has moved minVertexDistance from the newest
// point; points older than `time` scaled seconds fall away.
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

class TrailRenderer final : public Renderer {
  public:
    float time = 5.0f;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    float startWidth = 1.0f;
    float endWidth = 1.0f;

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Oldest first; the origin outside the points.
    Vector3 GetPosition(int index) const;

    Bounds bounds() const override;

    void Describe(Fields& f) override;

    ~TrailRenderer() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderSystem;
    void Sample();

    struct Point {
        Vector3 position;
        float createdAt;
    };
    std::vector<Point> points_;
};

}  // namespace engine
