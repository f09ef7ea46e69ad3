#pragma once
// Searches and small operations over the transform hierarchy.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

namespace game::TransformExt {

// The first component of type T walking up from the transform (from its parent unless
// includeSelf); null at the root.
template <class T>
T* FindUpOfType(const engine::Transform* transform, bool includeSelf = false) {
    if (!transform) return nullptr;
    for (const engine::Transform* t = includeSelf ? transform : transform->parent(); t; t = t->parent()) {
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    }
    return nullptr;
}

// Breadth-first through the parent and all its descendants, the parent first.
engine::Transform* FindDeepBreadthFirst(const engine::Transform* parent, std::string_view name);
// Depth-first through the descendants only, each child before its children.
engine::Transform* FindDeepDepthFirst(const engine::Transform* parent, std::string_view name);
// Destroys (deferred) the object of every child, last child first.
void DestroyChildren(const engine::Transform* transform);
// The transform's world position and rotation applied to a point, ignoring its scale.
engine::Vector3 TransformPointUnscaled(const engine::Transform* transform, const engine::Vector3& point);
engine::Vector3 InverseTransformPointUnscaled(const engine::Transform* transform,
                                              const engine::Vector3& point);
// parent lies within maxDepth steps up (the direct parent is step 1); -1 means no limit and
// any other value below 1 counts as 1.
bool IsDeepChildOf(const engine::Transform* transform, const engine::Transform* parent, int maxDepth = -1);
// The names from the root down, joined with "/".
std::string GetHierarchyPath(const engine::Transform* transform);

// Appends the component of type T of the root and of each descendant, depth-first, leaving
// out objects on layer 1 (their children are still searched) and parentToIgnore with
// everything below it.
template <class T>
void GetComponentsInChildrenIgnoring(const engine::Transform* root, const engine::Transform* parentToIgnore,
                                     std::vector<T*>& list) {
    if (!root || root == parentToIgnore) return;
    if (root->gameObject()->layer() != 1) {
        if (T* found = root->gameObject()->GetComponent<T>()) list.push_back(found);
    }
    for (const engine::Transform* child : root->children())
        GetComponentsInChildrenIgnoring<T>(child, parentToIgnore, list);
}
template <class T>
std::vector<T*> GetComponentsInChildrenIgnoring(const engine::Transform* root,
                                                const engine::Transform* parentToIgnore) {
    std::vector<T*> list;
    GetComponentsInChildrenIgnoring<T>(root, parentToIgnore, list);
    return list;
}

}  // namespace game::TransformExt
