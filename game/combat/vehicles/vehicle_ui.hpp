#pragma once
// A vehicle's world-space canvas, which carries its health bar; after each frame the canvas
// takes the game camera's rotation, so the bar faces the viewer.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {

class IVehicleHealthBar;
class Vehicle;

class VehicleUI : public engine::Component {
  public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> canvasRect;
    engine::Ref<IVehicleHealthBar> healthBar;

    void LateUpdate() override;

    // The health bar bound to the vehicle, shown and hidden; nothing without a bar.
    void SetupHealthBar(Vehicle& vehicle);
    void ShowHealthBar();
    void HideHealthBar();

    void Describe(engine::Fields& f) override;
};

}  // namespace game
