#include "engine/scene/scene.hpp"

#include <algorithm>
#include <deque>

#include "engine/core/log.hpp"

namespace engine {

Scene::Scene(std::string name, SceneEngine* engine) : name_(std::move(name)), engine_(engine) {}
Scene::~Scene() = default;

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
    if (!loaded_) Log::Error("An object was created in the unloaded scene '" + name_ + "'; it goes with the scene");
    auto object = std::make_unique<SceneObject>(std::move(name), this);
    SceneObject* raw = object.get();
    objects_.push_back(std::move(object));
    AddRoot(raw);
    if (parent) raw->transform()->SetParent(parent, false);
    return raw;
}

std::vector<SceneObject*> Scene::GetRootObjects() const { return roots_; }

SceneObject* Scene::Find(std::string_view name) const {
    std::deque<const SceneObject*> queue(roots_.begin(), roots_.end());
    while (!queue.empty()) {
        const SceneObject* o = queue.front();
        queue.pop_front();
        if (o->name() == name) return const_cast<SceneObject*>(o);
        for (Transform* child : o->transform()->children()) queue.push_back(child->gameObject());
    }
    return nullptr;
}

void Scene::AddRoot(SceneObject* object, int index) {
    if (index < 0 || index > static_cast<int>(roots_.size())) {
        roots_.push_back(object);
    } else {
        roots_.insert(roots_.begin() + index, object);
    }
}

void Scene::RemoveRoot(SceneObject* object) {
    auto it = std::find(roots_.begin(), roots_.end(), object);
    if (it != roots_.end()) roots_.erase(it);
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [object](const std::unique_ptr<SceneObject>& o) { return o.get() == object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

void Scene::Adopt(SceneObject* object) {
    Scene* from = object->scene_;
    if (from == this) return;
    std::vector<SceneObject*> subtree{object};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->transform()->children()) subtree.push_back(child->gameObject());
    }
    for (SceneObject* o : subtree) {
        std::unique_ptr<SceneObject> owned = from->Release(o);
        if (owned) objects_.push_back(std::move(owned));
        o->scene_ = this;
    }
}

}  // namespace engine
