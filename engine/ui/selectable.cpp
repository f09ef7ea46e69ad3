#include "engine/ui/selectable.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas_group.hpp"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(*gameObject());
}

}  // namespace engine
