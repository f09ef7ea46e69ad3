/*
 * Walks an object's transform tree depth first, giving the object and its descendants the same
 * layer by recursion.
 */
#include "game/core/utilities/game_object_ext.hpp"

#include "engine/scene/scene_object.hpp"

namespace game::GameObjectExt {

void SetLayerRecursive(engine::SceneObject* object, int layer) {
    if (!object) return;
    object->SetLayer(layer);
    for (engine::Transform* child : object->transform()->children())
        SetLayerRecursive(child->gameObject(), layer);
}

}  // namespace game::GameObjectExt
