#pragma once
// One stop of a waypoint camera: its pose is the object's, with the speeds to reach it.
#include "engine/scene/component.hpp"

namespace game {

class CameraMoveWaypoint final : public engine::Component {
  public:
    float moveToSpeed = 1.0f;     // units per second
    float rotateToSpeed = 90.0f;  // degrees per second

    float MoveToSpeed() const { return moveToSpeed; }
    float RotateToSpeed() const { return rotateToSpeed; }

    void Describe(engine::Fields& f) override;
};

}  // namespace game
