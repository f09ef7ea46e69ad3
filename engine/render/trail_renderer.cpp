/*
 * Records where the object has been as timed points, appended at the back so the oldest stay in
 * front. Enabling adds the trail to RenderSystem, the one class allowed to call Sample, and
 * disabling removes it. Points survive disabling, until Clear or a later Sample drops them.
 */
#include "engine/render/trail_renderer.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

namespace {
[[maybe_unused]] const bool TRAIL_RENDERER_REGISTERED =
    ComponentTypes::Register<TrailRenderer>("TrailRenderer");
}  // namespace

void TrailRenderer::Describe(Fields& f) {
    Renderer::Describe(f);
    f("time", time);
    f("minVertexDistance", minVertexDistance);
    f("emitting", emitting);
    f("startWidth", startWidth);
    f("endWidth", endWidth);
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3(0.0f);
    return points_[static_cast<std::size_t>(index)].position;
}

Bounds TrailRenderer::bounds() const {
    if (points_.empty()) return Bounds(transform()->position(), Vector3(0.0f));
    // Starts at a recorded point, so the box doesn't stretch to the world origin.
    Bounds b(points_.front().position, Vector3(0.0f));
    for (const Point& p : points_) b.Encapsulate(p.position);
    b.Expand(std::max(startWidth, endWidth));
    return b;
}

TrailRenderer::~TrailRenderer() {
    // Find may give null where the renderer is already gone, so destruction doesn't depend on one.
    if (RenderSystem* renderer = RenderSystem::Find()) renderer->Remove(this);
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    RenderSystem::Get().Add(this);
}
void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    RenderSystem::Get().Remove(this);
}

void TrailRenderer::Sample() {
    float now = Time::time();
    // Runs before the emitting test, so a stopped trail still shrinks. With time 5, a point made
    // at 2 goes once the clock passes 7.
    std::erase_if(points_, [&](const Point& p) { return now - p.createdAt > time; });
    if (!emitting) return;
    Vector3 here = transform()->position();
    if (points_.empty() || math::Distance(points_.back().position, here) >= minVertexDistance) {
        points_.push_back({here, now});
    }
}

}  // namespace engine
