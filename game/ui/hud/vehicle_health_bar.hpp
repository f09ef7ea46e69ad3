#pragma once
// A vehicle's health bar on its canvas: it redraws only when the vehicle's damaged event is
// raised. Authored with visibility animation it shows itself once the vehicle is hurt and
// hides once the trail after the killing hit has run.
#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "game/combat/vehicles/i_vehicle_health_bar.hpp"
#include "game/ui/hud/health_bar_base.hpp"

namespace game {

class Vehicle;

class VehicleHealthBar : public HealthBarBase, public IVehicleHealthBar {
  public:
    // Authored.
    engine::Ref<engine::Animator> anim;
    bool animateVisibility = false;

    // Run time.
    bool visible = false;
    engine::Ref<Vehicle> vehicle;

    void Describe(engine::Fields& f) override;

    // Binds the bar to the vehicle and draws it; the second argument is not used, the
    // authored animateVisibility decides.
    void Setup(Vehicle* target, bool animate) override;
    void Show() override { HealthBarBase::Show(); }
    void Hide() override { HealthBarBase::Hide(); }
    void Refresh();
    void OnDamageAnimEnd() override;
};

}  // namespace game
