#pragma once
// What the first-person view reads of the player's ledge grabbing, so that it looks up at a
// ledge above it. Whoever owns the grabbing hands it to the camera
// (FirstPersonCamera::ledges), which holds it weakly.
#include <optional>

#include "engine/core/math.hpp"

namespace game {

class ILedgeView {
  public:
    virtual ~ILedgeView() = default;

    // Hanging on a ledge or pulling up onto one.
    virtual bool IsGrabbing() const = 0;
    // The nearest ledge point of the latest scan, none when no ledge was scanned.
    virtual std::optional<engine::Vector3> NearestLedgePoint() const = 0;
};

}  // namespace game
