#pragma once
// A hovering vehicle: while alive its body is pulled, by stiff damped gains, to the pose of
// the mass target (which the vehicle's flight animation moves); dead, it drifts, spins faster
// the faster it goes, and falls.
#include "game/combat/vehicles/vehicle.hpp"

namespace game {

class FlyingVehicle : public Vehicle {
  public:
    static constexpr float ATTITUDE_GAIN = 80.0f;
    static constexpr float SPIN_DAMPING = 6.0f;
    static constexpr float POSITION_GAIN = 100.0f;
    static constexpr float VELOCITY_DAMPING = 10.0f;
    static constexpr float DEAD_DRIFT_DAMPING = 6.0f;
    static constexpr float DEAD_SPIN_GAIN = 10.0f;
    static constexpr float DEAD_SPIN_DAMPING = 3.0f;

    // The vehicle's creation, then the body's interpolation on.
    void Awake() override;
    void AliveUpdate() override;
    void DeadUpdate() override;
};

}  // namespace game
