/*
 * Sends pointer clicks and clicks made in code through Press, which ignores them unless the button
 * is interactable.
 */
#include "engine/ui/button.hpp"

#include "engine/content/component_types.hpp"

namespace engine {

namespace {
[[maybe_unused]] const bool BUTTON_REGISTERED = ComponentTypes::Register<Button>("Button");
}

void Button::Describe(Fields& f) {
    Selectable::Describe(f);
    f("onClick", onClickCalls);
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClickCalls.Invoke();
    onClick();
}

}  // namespace engine
