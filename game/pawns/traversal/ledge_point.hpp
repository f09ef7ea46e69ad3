#pragma once
// One point of a ledge chain. Its transform is the grab frame: the player hangs 1.15 below
// it and 0.2 behind it along its local -z, so its forward axis points away from the player.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace game {

class LedgePoint : public engine::Component {
  public:
    enum class LedgeType { Wall = 0, NoWall = 1 };

    LedgeType type = LedgeType::Wall;
    bool allowClimbing = true;
    // Filled by the group at start.
    engine::Ref<LedgePoint> nextPoint;
    engine::Ref<LedgePoint> previousPoint;
    float position = 0.0f;  // distance along the chain from the first point
    int id = 0;             // index in the group

    void Describe(engine::Fields& f) override;
};

}  // namespace game
