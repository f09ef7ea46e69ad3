/*
 * Stores a line's points and derives the world-space box around them. Points are kept exactly as
 * given; useWorldSpace decides only when they are read whether the object's transform applies.
 */
#include "engine/render/line_renderer.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

namespace {
[[maybe_unused]] const bool LINE_RENDERER_REGISTERED = ComponentTypes::Register<LineRenderer>("LineRenderer");
}  // namespace

void LineRenderer::Describe(Fields& f) {
    Renderer::Describe(f);
    f("useWorldSpace", useWorldSpace);
    f("startWidth", startWidth);
    f("endWidth", endWidth);
    f("positions", positions_);
}

// Points below the new count keep their positions, and shrinking drops them from the end. Clamping
// comes before the cast, which would turn -1 into a huge size.
void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<std::size_t>(std::max(0, count)), Vector3(0.0f));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error(Log::Format("Line position {0} is outside its {1} points", index, positionCount()), this);
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3(0.0f);
    return positions_[static_cast<std::size_t>(index)];
}

Bounds LineRenderer::bounds() const {
    Transform* t = transform();
    // Without points the box is empty but still sits at the object.
    if (positions_.empty()) return Bounds(t ? t->position() : Vector3(0.0f), Vector3(0.0f));
    auto world = [&](const Vector3& p) { return useWorldSpace || !t ? p : t->TransformPoint(p); };
    // Starts from the first point, not from a default box, so that the origin is not drawn into
    // the bounds.
    Bounds b(world(positions_.front()), Vector3(0.0f));
    for (const Vector3& p : positions_) b.Encapsulate(world(p));
    // The points have no thickness of their own, so the wider end is allowed for along the whole
    // line.
    b.Expand(std::max(startWidth, endWidth));
    return b;
}

}  // namespace engine
