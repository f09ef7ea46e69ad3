#pragma once
// The pawn part that owns the live skin. So far: the skin instance.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace game {

class PawnSkin;

class PawnGraphics : public engine::Component {
  public:
    // None while no skin is set.
    engine::Ref<PawnSkin> skinInstance;
};

}  // namespace game
