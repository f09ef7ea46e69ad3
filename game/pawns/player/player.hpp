#pragma once
// The player pawn. So far: the single live instance and its graphics part, found at creation.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace game {

class PawnGraphics;

class Player : public engine::Component {
  public:
    static Player* I;

    engine::Ref<PawnGraphics> graphics;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
