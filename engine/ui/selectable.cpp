/*
 * Lets a control be used only while its own flag, its active state and the canvas groups' answer
 * all allow it.
 */
#include "engine/ui/selectable.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas_group.hpp"

namespace engine {

void Selectable::Describe(Fields& f) {
    Component::Describe(f);
    f("interactable", interactable);
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(*gameObject());
}

}  // namespace engine
