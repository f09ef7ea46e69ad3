#include "engine/ui/button.hpp"

namespace engine {

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick();
}

}  // namespace engine
