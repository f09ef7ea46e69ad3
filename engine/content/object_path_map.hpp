#pragma once
// The objects of one template or scene by path, for resolving its references while it is
// built. Each object is listed under its parent by name, so a path is found in time linear
// in its own length, whatever the size of the tree, and from any object of it (a placed
// template's overrides start at the placed root). As with Transform::Find, a name that two
// children of one parent share finds the first of them.
#include <cstddef>
#include <string_view>
#include <unordered_map>

#include "engine/scene/scene_object.hpp"

namespace engine {

class ObjectPathMap {
  public:
    // Lists the child under its parent. The child's name must not change while it is listed.
    void Add(const SceneObject& parent, SceneObject& child);
    // Lists every descendant of the object under its parent, in child order, without recursion.
    void AddDescendants(SceneObject& object);
    // The object at a path of names joined by '/' below `from`; null when none is there.
    SceneObject* Find(const SceneObject& from, std::string_view path) const;

  private:
    struct Key {
        const SceneObject* parent;
        std::string_view name;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    std::unordered_map<Key, SceneObject*, KeyHash> children_;
};

}  // namespace engine
