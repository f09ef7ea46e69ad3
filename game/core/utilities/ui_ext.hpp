#pragma once
// Canvas points: finding an element's canvas and placing an element over a world point.
#include "engine/core/math.hpp"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine

namespace game::UIExt {

// The first canvas on an active object in the transform's root object or below it, the
// root first, then depth-first.
engine::Canvas* GetParentCanvas(const engine::Transform* transform);

// The target's place in the canvas's coordinates, origin at the canvas centre. A target
// behind the camera goes far outside the canvas (-100 times its size). With clampInView and
// a rect, the point is kept where an element of that rect's size stays wholly inside.
engine::Vector2 WorldToCanvas(const engine::Vector3& target, const engine::Camera& camera,
                              const engine::RectTransform& canvasRect, const engine::RectTransform* rect,
                              bool clampInView = false);
engine::Vector2 WorldToCanvas(const engine::Transform& target, const engine::Camera& camera,
                              const engine::RectTransform& canvasRect, const engine::RectTransform* rect,
                              bool clampInView = false);

}  // namespace game::UIExt
