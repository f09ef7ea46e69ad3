#pragma once
// An edge between two placed points, for example where a jump lands along a ledge.
#include <utility>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace game {

class TransformEdge : public engine::Component {
  public:
    engine::Ref<engine::Transform> leftPoint;
    engine::Ref<engine::Transform> rightPoint;

    // The midpoint of the two points.
    engine::Vector3 GetCenter() const;
    // The point of the edge nearest to origin, and how far along the edge it lies (0 at
    // leftPoint, 1 at rightPoint; 0 for an edge of no length).
    std::pair<engine::Vector3, float> GetNearestPoint(const engine::Vector3& origin) const;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
