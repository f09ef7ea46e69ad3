#include "game/levels/triggers/generic_trigger.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/pawns/conditions/multiple_condition_event.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool GENERIC_TRIGGER_REGISTERED =
    engine::ComponentTypes::Register<GenericTrigger>("GenericTrigger");
}

void GenericTrigger::Awake() {
    RegisterMultipleConditionEventObject();
}

void GenericTrigger::OnEnter(Pawn*) {
    onEnter.Invoke();
}

void GenericTrigger::OnExit(Pawn*) {
    onExit.Invoke();
}

void GenericTrigger::RegisterMultipleConditionEventObject() {
    MultipleConditionEvent::RegisterSource(*this, onEnter);
    MultipleConditionEvent::RegisterSource(*this, onExit);
}

void GenericTrigger::Describe(engine::Fields& f) {
    Trigger::Describe(f);
    f("onEnter", onEnter);
    f("onExit", onExit);
}

}  // namespace game
