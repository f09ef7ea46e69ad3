#pragma once
// A control that is clicked: a tap that lands and lifts on it while it is interactable
// runs its wired calls, then its listeners.
#include "engine/content/wired_event.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
  public:
    // Listeners added in code, each guarded on its own.
    Event<> onClick{"A click listener", this};
    // Calls wired by designers, authored as "onClick".
    WiredEvent onClickCalls;

    void Describe(Fields& f) override;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks the button as a tap would.
    void Press();
};

}  // namespace engine
