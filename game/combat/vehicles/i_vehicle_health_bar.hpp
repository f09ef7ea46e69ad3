#pragma once
// A vehicle's health bar, as the vehicle's canvas drives it; the interface's VehicleHealthBar
// implements it, so the canvas reaches the bar without the interface.
namespace game {

class Vehicle;

class IVehicleHealthBar {
  public:
    virtual ~IVehicleHealthBar() = default;

    // Binds the bar to the vehicle and draws it.
    virtual void Setup(Vehicle* target, bool animate) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace game
