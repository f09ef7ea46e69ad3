#pragma once
// The component at the root of every skin template. So far: the points other parts look at.
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace game {

class PawnSkin : public engine::Component {
  public:
    // The base versions give the skin's own position.
    virtual engine::Vector3 GetCenterLookAtPoint() const;
    virtual engine::Vector3 GetDynamicLookAtPoint() const;
    virtual engine::Vector3 GetEyePoint() const;
};

}  // namespace game
