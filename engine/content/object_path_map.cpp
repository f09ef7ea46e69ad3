/*
 * Indexes objects by parent and name, and follows paths through that index. Add and AddDescendants
 * fill one table; Find makes one lookup per name, each under the object found before.
 * AddDescendants doesn't list the object it starts from.
 */
#include "engine/content/object_path_map.hpp"

#include <functional>
#include <vector>

namespace engine {

std::size_t ObjectPathMap::KeyHash::operator()(const Key& key) const {
    std::size_t h = std::hash<std::string_view>()(key.name);
    return h ^ (std::hash<const SceneObject*>()(key.parent) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

void ObjectPathMap::Add(const SceneObject& parent, SceneObject& child) {
    // The first of a name keeps its place, as a walk over the children would find it.
    children_.try_emplace(Key{&parent, child.name()}, &child);
}

void ObjectPathMap::AddDescendants(SceneObject& object) {
    std::vector<SceneObject*> pending{&object};
    while (!pending.empty()) {
        // Parents are taken last first, but the children of one parent are still added in order,
        // which decides who keeps a shared name.
        SceneObject* parent = pending.back();
        pending.pop_back();
        for (Transform* child : parent->transform()->children()) {
            Add(*parent, *child->gameObject());
            pending.push_back(child->gameObject());
        }
    }
}

SceneObject* ObjectPathMap::Find(const SceneObject& from, std::string_view path) const {
    const SceneObject* current = &from;
    while (true) {
        std::size_t slash = path.find('/');
        // "Body/Gun" looks up "Body" under `from`, then "Gun" under that. If the first "Body" has
        // no "Gun", a second "Body" isn't tried.
        auto it = children_.find(Key{current, path.substr(0, slash)});
        if (it == children_.end()) return nullptr;
        if (slash == std::string_view::npos) return it->second;
        current = it->second;
        path.remove_prefix(slash + 1);
    }
}

}  // namespace engine
