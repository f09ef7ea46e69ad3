#pragma once
// A volume that only fires designer-wired calls on entry and exit; each call that reaches a
// multiple-condition event is one of its conditions.
#include "engine/content/wired_event.hpp"
#include "game/levels/triggers/trigger.hpp"
#include "game/pawns/conditions/i_multiple_condition_event_object.hpp"

namespace game {

class GenericTrigger : public Trigger, public IMultipleConditionEventObject {
  public:
    engine::WiredEvent onEnter;
    engine::WiredEvent onExit;

    void Awake() override;
    void OnEnter(Pawn* pawn) override;
    void OnExit(Pawn* pawn) override;
    void RegisterMultipleConditionEventObject() override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
