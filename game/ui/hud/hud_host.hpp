#pragma once
// Where the interface widgets place themselves and run their sequences: the interface root
// (GameUI) and its canvas. Sequences hosted there finish while the widget's own object is
// switched off. Without an interface root a widget falls back to the canvas it sits in, and
// outside any canvas it hosts its sequences itself.
namespace engine {
class Camera;
class Component;
class RectTransform;
}  // namespace engine

namespace game::HudHost {

engine::Component* Host(engine::Component* widget);
// The canvas rectangle of the widget's interface, the reference of every world-to-canvas
// placement; null outside a canvas.
engine::RectTransform* CanvasRect(const engine::Component* widget);
// The scene camera that world points are seen with; null without a camera director.
engine::Camera* SceneCamera();

}  // namespace game::HudHost
