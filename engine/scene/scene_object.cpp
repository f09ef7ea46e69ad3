/*
 * Turns changes of an object's active flag into callbacks on its components and passes them down
 * to its children. An object is active in the hierarchy when its own flag is set, its parent is
 * active and it is not destroyed. Callbacks run in the middle of these walks and may switch, add
 * or destroy things, so state is written before a callback and checked again after it. Attach
 * gives a component added to an active object the same Awake and OnEnable steps.
 */
#include "engine/scene/scene_object.hpp"

#include <deque>

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

SceneObject::SceneObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    // The transform does not pass through Attach, so it is marked as awoken and started here and
    // gets no Awake from the activation walk.
    t->awoken_ = true;
    t->started_ = true;
    // A plain pointer for quick access; components_ owns the transform, as its first entry.
    transform_ = t.get();
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    // Layers 0 and 31 pass; -1 and 32 are logged and leave the old layer in place.
    if (layer < 0 || layer > 31) {
        Log::Error(Log::Format("A layer must be in 0..31, not {0}", layer), this);
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    transform_->TellWatchers();
}

SceneObject* SceneObject::parentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

void SceneObject::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

void SceneObject::UpdateActiveInHierarchy() {
    SceneObject* parent = parentObject();
    bool now = activeSelf_ && (parent ? parent->activeInHierarchy_ : true) && !destroyed_;
    if (now != activeInHierarchy_) {
        // Written before any callback, so callbacks and nested calls see the new state.
        activeInHierarchy_ = now;
        SceneEngine* engine = scene_->engine();
        // Components may add or remove components while we walk, so walk a snapshot.
        std::vector<Component*> snapshot;
        snapshot.reserve(components_.size());
        // Components added during the walk are not in the snapshot; Attach wakes them itself if
        // the object is active.
        for (auto& c : components_) snapshot.push_back(c.get());
        for (Component* c : snapshot) {
            // A callback that flipped the state back has already walked the components.
            if (activeInHierarchy_ != now) break;
            if (c->destroyed_) continue;
            if (now) {
                if (c == transform_) continue;
                if (!c->awoken_) {
                    // Set before Awake runs, so a nested activation cannot call it a second time.
                    c->awoken_ = true;
                    if (engine) engine->Register(c);
                    c->Invoke(&Component::Awake, "Awake");
                }
                // Awake may have deactivated the object or disabled or destroyed the component, so
                // all of it is checked again. enableCalled_ is already true if Awake switched
                // enabled off and on.
                if (activeInHierarchy_ && c->enabled_ && !c->enableCalled_ && !c->destroyed_) {
                    c->enableCalled_ = true;
                    if (engine) engine->QueueStart(c);
                    c->Invoke(&Component::OnEnable, "OnEnable");
                }
            } else {
                // A component that was disabled has had its OnDisable already and gets no second
                // one.
                if (c->enableCalled_) {
                    c->enableCalled_ = false;
                    c->Invoke(&Component::OnDisable, "OnDisable");
                }
                // The transform too: any component can host sequences.
                if (engine) engine->NotifyDeactivated(c);
            }
        }
    }
    // A copy, because callbacks may reparent children during the loop.
    std::vector<Transform*> children = transform_->children_;
    for (Transform* child : children) {
        SceneObject* o = child->gameObject();
        // When this object goes inactive, a child with its own flag off is already inactive, so
        // its whole branch is skipped.
        if (o->activeInHierarchy_ != (o->activeSelf_ && activeInHierarchy_)) o->UpdateActiveInHierarchy();
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner must be set before Awake, which may ask for the object, its transform or other
    // components.
    c->owner_ = this;
    components_.push_back(std::move(component));
    // A component added while its object is being destroyed never wakes.
    if (!activeInHierarchy_ || destroyed_) return;
    c->awoken_ = true;
    if (SceneEngine* engine = scene_->engine()) engine->Register(c);
    c->Invoke(&Component::Awake, "Awake");
    // The same checks as after Awake in UpdateActiveInHierarchy, for the same reasons.
    if (c->enabled_ && !c->enableCalled_ && !c->destroyed_ && activeInHierarchy_) {
        c->enableCalled_ = true;
        c->Invoke(&Component::OnEnable, "OnEnable");
    }
}

SceneObject* SceneObject::FindDeep(std::string_view name) const {
    // The queue visits nearer levels first, so a child wins over a grandchild of the same name;
    // inactive objects are searched too.
    std::deque<const SceneObject*> queue{this};
    while (!queue.empty()) {
        const SceneObject* o = queue.front();
        queue.pop_front();
        if (o->name_ == name) return const_cast<SceneObject*>(o);
        for (Transform* child : o->transform_->children_) queue.push_back(child->gameObject());
    }
    return nullptr;
}

}  // namespace engine
