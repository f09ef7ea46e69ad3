#pragma once
// A stretch on which the player's view turns to a point of interest. Disabling the trigger
// (its pattern hidden by streaming) leaves it, so a player inside loses the focus point.
#include "engine/core/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/levels/triggers/trigger.hpp"

namespace game {

class FocusPointTrigger : public Trigger {
  public:
    engine::Ref<engine::Transform> focusPoint;

    void OnDisable() override;
    void OnEnter(Pawn* pawn) override;
    void OnExit(Pawn* pawn) override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
