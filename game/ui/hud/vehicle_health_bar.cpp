#include "game/ui/hud/vehicle_health_bar.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/combat/vehicles/vehicle.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool VEHICLE_HEALTH_BAR_REGISTERED =
    engine::ComponentTypes::Register<VehicleHealthBar>("VehicleHealthBar");
}  // namespace

void VehicleHealthBar::Describe(engine::Fields& f) {
    HealthBarBase::Describe(f);
    f("anim", anim);
    f("animateVisibility", animateVisibility);
}

void VehicleHealthBar::Setup(Vehicle* target, bool /*animate*/) {
    vehicle = target;
    Refresh();
    if (target) target->events.damaged->listeners.Add(this, &VehicleHealthBar::Refresh);
}

void VehicleHealthBar::Refresh() {
    const Vehicle* target = vehicle.get();
    if (!target) return;
    if (animateVisibility && target->Health() < target->MaxHealth)
        ToggleVisibility(anim.get(), visible, true);
    Redraw(target->Health(), target->MaxHealth);
}

void VehicleHealthBar::OnDamageAnimEnd() {
    const Vehicle* target = vehicle.get();
    if (animateVisibility && target && target->Health() <= 0.0f) ToggleVisibility(anim.get(), visible, false);
}

}  // namespace game
