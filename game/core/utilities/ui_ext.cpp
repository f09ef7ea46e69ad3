/*
 * Projects world points through a camera into canvas coordinates, and looks up a canvas starting
 * from the root of a hierarchy. The Transform overload passes its position on to the point
 * version.
 */
#include "game/core/utilities/ui_ext.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game::UIExt {

namespace math = engine::math;
using engine::Vector2;

engine::Canvas* GetParentCanvas(const engine::Transform* transform) {
    if (!transform) return nullptr;
    // The search goes down from the root, so the canvas found need not be an ancestor of the
    // transform.
    return transform->root()->gameObject()->GetComponentInChildren<engine::Canvas>(false);
}

Vector2 WorldToCanvas(const engine::Vector3& target, const engine::Camera& camera,
                      const engine::RectTransform& canvasRect, const engine::RectTransform* rect,
                      bool clampInView) {
    engine::Vector3 viewport = camera.WorldToViewportPoint(target);
    Vector2 canvas = canvasRect.rect().size();
    // Checked before the clamp, so a target behind the camera stays off the canvas even with
    // clampInView.
    if (viewport.z < 0.0f) return canvas * -100.0f;
    // Viewport coordinates run from 0 to 1, so on an 800 by 600 canvas (0.75, 0.5) becomes (200,
    // 0).
    Vector2 point(viewport.x * canvas.x - canvas.x / 2.0f, viewport.y * canvas.y - canvas.y / 2.0f);
    if (clampInView && rect) {
        Vector2 size = rect->rect().size();
        // Half the element's size is kept free at each side: a width of 100 on a canvas 800 wide
        // limits x to -350 to 350.
        point.x = math::Clamp(point.x, size.x / 2.0f - canvas.x / 2.0f, canvas.x / 2.0f - size.x / 2.0f);
        point.y = math::Clamp(point.y, size.y / 2.0f - canvas.y / 2.0f, canvas.y / 2.0f - size.y / 2.0f);
    }
    return point;
}

Vector2 WorldToCanvas(const engine::Transform& target, const engine::Camera& camera,
                      const engine::RectTransform& canvasRect, const engine::RectTransform* rect,
                      bool clampInView) {
    return WorldToCanvas(target.position(), camera, canvasRect, rect, clampInView);
}

}  // namespace game::UIExt
