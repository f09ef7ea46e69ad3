/*
 * Finds a transform through the object's runtime type and switches a list of scene objects on or
 * off.
 */
#include "game/core/utilities/object_ext.hpp"

#include "engine/scene/scene_object.hpp"

namespace game::ObjectExt {

engine::Transform* GetTransform(engine::Object* object) {
    // A dynamic_cast of null gives null, so a null object falls through both tests.
    if (auto* sceneObject = dynamic_cast<engine::SceneObject*>(object)) return sceneObject->transform();
    if (auto* component = dynamic_cast<engine::Component*>(object)) return component->transform();
    return nullptr;
}

void SetActive(bool value, std::span<engine::SceneObject* const> objects) {
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (*it) (*it)->SetActive(value);
    }
}

}  // namespace game::ObjectExt
