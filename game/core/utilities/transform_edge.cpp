/*
 * Answers questions about the edge from the current positions of its two transforms, so the
 * results follow them when they move. Both points must be set before either query is called.
 */
#include "game/core/utilities/transform_edge.hpp"

#include "engine/content/component_types.hpp"
#include "game/core/utilities/math_ext.hpp"

namespace game {

namespace math = engine::math;

namespace {
[[maybe_unused]] const bool TRANSFORM_EDGE_REGISTERED =
    engine::ComponentTypes::Register<TransformEdge>("TransformEdge");
}

engine::Vector3 TransformEdge::GetCenter() const {
    return (leftPoint->position() + rightPoint->position()) * 0.5f;
}

std::pair<engine::Vector3, float> TransformEdge::GetNearestPoint(const engine::Vector3& origin) const {
    engine::Vector3 left = leftPoint->position();
    engine::Vector3 right = rightPoint->position();
    engine::Vector3 nearest = MathExt::NearestLinePoint(left, right, origin);
    float length = math::Distance(left, right);
    // With the edge running from x = 0 to x = 4 and the nearest point at x = 1, this gives 0.25.
    // The length test avoids dividing by zero when both points coincide.
    float along = length > 0.0f ? math::Clamp01(math::Distance(nearest, left) / length) : 0.0f;
    return {nearest, along};
}

void TransformEdge::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("leftPoint", leftPoint);
    f("rightPoint", rightPoint);
}

}  // namespace game
