#include "game/combat/vehicles/vehicle_ui.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/transform.hpp"
#include "game/combat/vehicles/i_vehicle_health_bar.hpp"
#include "game/presentation/camera/camera_system.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool VEHICLE_UI_REGISTERED = engine::ComponentTypes::Register<VehicleUI>("VehicleUI");
}

void VehicleUI::LateUpdate() {
    engine::RectTransform* rect = canvasRect.get();
    const engine::Camera* camera = CameraSystem::I ? CameraSystem::I->Camera() : nullptr;
    if (rect && camera) rect->transform()->SetRotation(camera->transform()->rotation());
}

void VehicleUI::SetupHealthBar(Vehicle& vehicle) {
    if (IVehicleHealthBar* bar = healthBar.get()) bar->Setup(&vehicle, false);
}

void VehicleUI::ShowHealthBar() {
    if (IVehicleHealthBar* bar = healthBar.get()) bar->Show();
}

void VehicleUI::HideHealthBar() {
    if (IVehicleHealthBar* bar = healthBar.get()) bar->Hide();
}

void VehicleUI::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("canvas", canvas);
    f("canvasRect", canvasRect);
    f("healthBar", healthBar);
}

}  // namespace game
