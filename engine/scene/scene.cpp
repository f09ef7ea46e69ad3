/*
 * Stores a scene's objects and keeps the order of its roots. Ownership lies in objects_, whose
 * order means nothing, while roots_ holds plain pointers in an order that matters. Each object
 * remembers its place in both lists, so it can be removed without a search, and code that moves an
 * entry must rewrite the stored index. Removed roots leave null holes that are closed later, so
 * walks over roots_ have to skip nulls.
 */
#include "engine/scene/scene.hpp"

#include <algorithm>
#include <deque>

#include "engine/core/log.hpp"

namespace engine {

Scene::Scene(std::string name, SceneEngine* engine) : name_(std::move(name)), engine_(engine) {}
Scene::~Scene() = default;

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
    if (!loaded_)
        Log::Error("An object was created in the unloaded scene '" + name_ + "'; it goes with the scene");
    SceneObject* parentObject = parent ? parent->gameObject() : nullptr;
    // A parent that is being refused still yields an object: it becomes a root of this scene, not
    // of the parent's.
    if (!parentObject || parentObject->destroyed_) {
        auto object = std::make_unique<SceneObject>(std::move(name), this);
        SceneObject* raw = object.get();
        Keep(std::move(object));
        AddRoot(raw);
        if (parent) raw->transform()->SetParent(parent, false);  // refused, with the error
        return raw;
    }
    // Straight under the parent, never a root on the way. Nothing can host a sequence or
    // hear a callback yet, so only the flag follows the parent's state.
    Scene* home = parentObject->scene();
    auto object = std::make_unique<SceneObject>(std::move(name), home);
    SceneObject* raw = object.get();
    home->Keep(std::move(object));
    // Both sides of the link are set by hand, since SetParent is not used here; rootIndex_ keeps
    // its initial value, which marks an object that is no root.
    raw->transform_->parent_ = parent;
    parent->children_.push_back(raw->transform_);
    // A new object starts out active, so under an inactive parent this keeps components added to
    // it from waking before the parent is activated.
    raw->activeInHierarchy_ = parentObject->activeInHierarchy_;
    return raw;
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(rootCount());
    for (SceneObject* root : roots_) {
        if (root) out.push_back(root);
    }
    return out;
}

SceneObject* Scene::Find(std::string_view name) const {
    // The holes are copied into the queue too, hence the null check in the loop. With several
    // matches the shallowest wins.
    std::deque<const SceneObject*> queue(roots_.begin(), roots_.end());
    while (!queue.empty()) {
        const SceneObject* o = queue.front();
        queue.pop_front();
        if (!o) continue;
        if (o->name() == name) return const_cast<SceneObject*>(o);
        for (Transform* child : o->transform()->children()) queue.push_back(child->gameObject());
    }
    return nullptr;
}

void Scene::AddRoot(SceneObject* object, int index) {
    // The index counts live roots, not slots; a negative one, or one at or past the end, appends.
    if (index < 0 || index >= static_cast<int>(rootCount())) {
        object->rootIndex_ = roots_.size();
        roots_.push_back(object);
        return;
    }
    // Holes must go first, so that index matches a slot and the loop below meets no null. With A,
    // hole, B and index 1, the list becomes A, B, then A, new, B, and B's index ends as 2.
    CompactRoots();
    roots_.insert(roots_.begin() + index, object);
    for (std::size_t i = static_cast<std::size_t>(index); i < roots_.size(); ++i) roots_[i]->rootIndex_ = i;
}

void Scene::RemoveRoot(SceneObject* object) {
    std::size_t i = object->rootIndex_;
    if (i >= roots_.size() || roots_[i] != object) return;  // a root of another scene, or none
    roots_[i] = nullptr;
    object->rootIndex_ = static_cast<std::size_t>(-1);
    // With 4 slots, two holes stay (4 > 4 fails) and the third triggers compaction (6 > 4).
    ++rootHoles_;
    // Once the holes are the most, so that removing costs O(1) on average.
    if (!unloading_ && rootHoles_ * 2 > roots_.size()) CompactRoots();
}

void Scene::CompactRoots() {
    if (rootHoles_ == 0) return;
    roots_.erase(std::remove(roots_.begin(), roots_.end(), nullptr), roots_.end());
    for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootIndex_ = i;
    rootHoles_ = 0;
}

void Scene::Keep(std::unique_ptr<SceneObject> object) {
    // The index is taken before the push, while size() is still the slot the object will get.
    object->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject* object) {
    std::size_t i = object->sceneIndex_;
    // The stored index is trusted only if that slot really holds the object; otherwise nothing is
    // released and the caller gets null.
    if (i >= objects_.size() || objects_[i].get() != object) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(objects_[i]);
    if (unloading_) {
        ++objectHoles_;
        return owned;
    }
    // The last object fills the gap: releasing B from A, B, C, D leaves A, D, C, with D's index
    // now 1. The last one itself needs no move.
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->sceneIndex_ = i;
    }
    objects_.pop_back();
    return owned;
}

void Scene::Adopt(SceneObject* object) {
    Scene* from = object->scene_;
    if (from == this) return;
    std::vector<SceneObject*> subtree{object};
    // The list grows while it is walked, so it is indexed rather than iterated; push_back may
    // reallocate it.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->transform()->children()) subtree.push_back(child->gameObject());
    }
    for (SceneObject* o : subtree) {
        std::unique_ptr<SceneObject> owned = from->Release(o);
        if (owned) Keep(std::move(owned));
        // Changed after Release, so the object's scene and its owner agree again. The root lists
        // are not touched here.
        o->scene_ = this;
    }
}

}  // namespace engine
