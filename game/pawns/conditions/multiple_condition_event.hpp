#pragma once
// A designer event that fires once every one of its conditions has been met. The sources
// register the conditions themselves (one per wired call of theirs that reaches this event,
// IMultipleConditionEventObject), and the wired call tells the event which source fired.
#include <vector>

#include "engine/content/wired_event.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/utilities/optional.hpp"
#include "game/pawns/conditions/condition_executed_check.hpp"

namespace game {

class MultipleConditionEvent : public engine::Component {
  public:
    static constexpr float DEFAULT_EXECUTION_DELAY = 0.5f;

    Optional<float> executionDelay{DEFAULT_EXECUTION_DELAY, false};  // game seconds after the last condition
    engine::WiredEvent allConditionsExecutedEvent;
    bool executed = false;                              // fired, or its delayed firing has begun
    std::vector<ConditionExecutedCheck> trackedEvents;  // in registration order

    void AddTrackedEvent(ConditionExecutedCheck check) { trackedEvents.push_back(std::move(check)); }
    // The source's first condition not yet met is met; the event fires once all are. A
    // source that never registered changes nothing.
    void EventExecuted(engine::Component* source);

    // Each wired call of the event that reaches a multiple-condition event registers the
    // source with it, as one more condition.
    static void RegisterSource(engine::Component& source, const engine::WiredEvent& event);

    void Describe(engine::Fields& f) override;

  private:
    void CheckAllEventsExecuted();
    engine::Sequence DelayedExecuteSequence(float delay);
};

}  // namespace game
