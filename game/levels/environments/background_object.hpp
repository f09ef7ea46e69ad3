#pragma once
// Scenery beside the level that removes itself at start where it would cut into the level:
// when its box touches any collider but its own (layer 25 aside), it is deactivated.
#include "engine/scene/component.hpp"

namespace game {

class BackgroundObject final : public engine::Component {
  public:
    // Layer whose colliders never count against a background object.
    static constexpr int IGNORED_LAYER = 25;

    void Start() override;
};

}  // namespace game
