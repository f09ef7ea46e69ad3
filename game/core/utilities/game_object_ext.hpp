#pragma once
namespace engine {
class SceneObject;
}

namespace game::GameObjectExt {

// Sets the layer of the object, then of each child in order, recursively; nothing for null.
void SetLayerRecursive(engine::SceneObject* object, int layer);

}  // namespace game::GameObjectExt
