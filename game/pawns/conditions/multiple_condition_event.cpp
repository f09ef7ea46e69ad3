#include "game/pawns/conditions/multiple_condition_event.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MULTIPLE_CONDITION_EVENT_REGISTERED =
    engine::ComponentTypes::Register<MultipleConditionEvent>("MultipleConditionEvent") &&
    engine::Operations::Register<MultipleConditionEvent>(
        "MultipleConditionEvent", {
                                      {"EventExecuted", &MultipleConditionEvent::EventExecuted},
                                  });
}  // namespace

void MultipleConditionEvent::EventExecuted(engine::Component* source) {
    auto condition = std::find_if(trackedEvents.begin(), trackedEvents.end(), [source](const auto& check) {
        return !check.executed && check.referenceObject.get() == source;
    });
    if (!source || condition == trackedEvents.end()) return;
    condition->executed = true;
    CheckAllEventsExecuted();
}

void MultipleConditionEvent::CheckAllEventsExecuted() {
    if (executed) return;
    if (!std::all_of(trackedEvents.begin(), trackedEvents.end(),
                     [](const auto& check) { return check.executed; }))
        return;
    executed = true;
    if (executionDelay.enabled) {
        StartSequence(DelayedExecuteSequence(executionDelay.value));
    } else {
        allConditionsExecutedEvent.Invoke();
    }
}

engine::Sequence MultipleConditionEvent::DelayedExecuteSequence(float delay) {
    co_yield engine::WaitForSeconds(delay);
    allConditionsExecutedEvent.Invoke();
}

void MultipleConditionEvent::RegisterSource(engine::Component& source, const engine::WiredEvent& event) {
    for (const engine::WiredCall& call : event.calls) {
        if (auto* target = dynamic_cast<MultipleConditionEvent*>(call.target.get()))
            target->AddTrackedEvent(ConditionExecutedCheck(&source, false));
    }
}

void MultipleConditionEvent::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("executionDelay", executionDelay);
    f("allConditionsExecutedEvent", allConditionsExecutedEvent);
}

}  // namespace game
