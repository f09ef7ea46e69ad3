/*
 * Offers the found object to the slot before its components, so a slot accepting both gets the
 * object; null means neither fitted.
 */
#include "engine/scene/scene_object_paths.hpp"

namespace engine {

Object* SceneObjectPaths::Pick(Object& found, const ReferenceSlot& slot) const {
    if (Object* self = slot.Accept(found)) return self;
    for (Component* component : static_cast<SceneObject&>(found).GetComponents<Component>()) {
        if (Object* picked = slot.Accept(*component)) return picked;
    }
    return nullptr;
}

}  // namespace engine
