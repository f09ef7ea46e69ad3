/*
 * Walks the transform hierarchy downwards for searches and destruction, and upwards through the
 * parents for ancestry tests and paths. The unscaled point conversions use only position and
 * rotation. The searches, DestroyChildren and the upward walks accept a null starting transform,
 * while the conversions need a real one.
 */
#include "game/core/utilities/transform_ext.hpp"

#include <algorithm>

#include "engine/runtime/engine.hpp"

namespace game::TransformExt {

engine::Transform* FindDeepBreadthFirst(const engine::Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    engine::SceneObject* found = parent->gameObject()->FindDeep(name);
    return found ? found->transform() : nullptr;
}

engine::Transform* FindDeepDepthFirst(const engine::Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (engine::Transform* child : parent->children()) {
        if (child->name() == name) return child;
        // A child's whole subtree is searched before its next sibling, so a deep match under the
        // first child wins over a direct second child.
        if (engine::Transform* found = FindDeepDepthFirst(child, name)) return found;
    }
    return nullptr;
}

void DestroyChildren(const engine::Transform* transform) {
    if (!transform) return;
    const std::vector<engine::Transform*>& children = transform->children();
    // The loop walks the transform's own child list, which relies on destruction being deferred:
    // removing entries at once would invalidate the iterators.
    for (auto it = children.rbegin(); it != children.rend(); ++it) engine::Destroy((*it)->gameObject());
}

engine::Vector3 TransformPointUnscaled(const engine::Transform* transform, const engine::Vector3& point) {
    return transform->position() + transform->rotation() * point;
}

engine::Vector3 InverseTransformPointUnscaled(const engine::Transform* transform,
                                              const engine::Vector3& point) {
    // The steps of TransformPointUnscaled in reverse order, the position taken off before the
    // rotation is undone.
    return engine::math::Inverse(transform->rotation()) * (point - transform->position());
}

bool IsDeepChildOf(const engine::Transform* transform, const engine::Transform* parent, int maxDepth) {
    if (!transform) return false;
    if (maxDepth != -1) maxDepth = std::max(maxDepth, 1);
    int depth = 0;
    // Starts at the parent, so a transform does not count as its own child.
    for (const engine::Transform* t = transform->parent(); t; t = t->parent()) {
        // The step is counted before the comparison: with maxDepth 1 the direct parent is tested
        // at depth 1, and the grandparent ends the search at depth 2.
        if (maxDepth != -1 && ++depth > maxDepth) return false;
        if (t == parent) return true;
    }
    return false;
}

std::string GetHierarchyPath(const engine::Transform* transform) {
    if (!transform) return {};
    std::string path = transform->name();
    for (const engine::Transform* t = transform->parent(); t; t = t->parent()) path = t->name() + "/" + path;
    return path;
}

}  // namespace game::TransformExt
