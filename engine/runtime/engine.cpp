#include "engine/runtime/engine.hpp"

#include <algorithm>
#include <deque>
#include <limits>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/field_copy.hpp"
#include "engine/reflect/fields.hpp"

namespace engine {

namespace {
Engine* g_current = nullptr;
// Bounds the catch-up after a long frame at a high time scale.
constexpr int MAX_FIXED_STEPS_PER_FRAME = 64;
// How many components ahead a phase fetches into the cache.
constexpr std::size_t PREFETCH_AHEAD = 8;

void CollectSubtree(SceneObject* root, std::vector<SceneObject*>& out) {
    out.push_back(root);
    for (Transform* child : root->transform()->children()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

Engine::Engine() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", this)) {
    previous_ = g_current;
    g_current = this;
    Time::Reset();
    activeScene_ = CreateScene("Untitled");
}

Engine::~Engine() {
    // Everything still alive is destroyed with its callbacks, so static instances clear.
    std::vector<Scene*> all = scenes();
    for (Scene* scene : all) {
        scene->unloading_ = true;
        for (SceneObject* root : scene->GetRootObjects()) DestroyObjectNow(root);
    }
    sequences_.StopAll();
    routines_.StopAll();
    FreeGraveyard();
    scenes_.clear();
    persistent_.reset();
    systems_.clear();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) {
        Log::Error("No engine is running");
        std::abort();
    }
    return *g_current;
}

Engine* Engine::TryCurrent() {
    return g_current;
}

Scene* Engine::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), this));
    return scenes_.back().get();
}

void Engine::SetActiveScene(Scene* scene) {
    if (scene) activeScene_ = scene;
}

std::vector<Scene*> Engine::scenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    if (persistent_) out.push_back(persistent_.get());
    return out;
}

Scene* Engine::GetSceneByName(std::string_view name) const {
    for (const auto& s : scenes_) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

std::vector<std::unique_ptr<Scene>>::iterator Engine::LoadedAt(const Scene* scene) {
    return std::find_if(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; });
}

Scene* Engine::LoadScene(std::string name, LoadSceneMode mode) {
    std::vector<Scene*> replaced;
    if (mode == LoadSceneMode::Single) {
        for (const auto& s : scenes_) replaced.push_back(s.get());
    }
    if (mode == LoadSceneMode::Single && unloadDepth_ > 0) {
        // Asked for by a callback of an unload, which must not lose its scene from under it:
        // the scenes it replaces go once that unload is done, and it turns active then.
        pendingLoads_.push_back({CreateScene(std::move(name)), std::move(replaced)});
        return pendingLoads_.back().scene;
    }
    for (Scene* s : replaced) UnloadScene(s);
    Scene* scene = CreateScene(std::move(name));
    if (mode == LoadSceneMode::Single || !activeScene_) activeScene_ = scene;
    return scene;
}

void Engine::UnloadScene(Scene* scene) {
    // Neither the persistent scene, nor one that is not loaded (any more), nor one being
    // unloaded (its callbacks may ask for that again).
    if (!scene || scene->unloading_ || LoadedAt(scene) == scenes_.end()) return;
    ++unloadDepth_;
    scene->unloading_ = true;
    for (SceneObject* root : scene->GetRootObjects()) DestroyObjectNow(root);
    // Objects created by OnDestroy callbacks of the unloaded scene are unloaded with it.
    for (SceneObject* root : scene->GetRootObjects()) DestroyObjectNow(root);
    scene->loaded_ = false;
    auto it = LoadedAt(scene);  // the callbacks may have created scenes
    sceneGraveyard_.push_back(std::move(*it));
    scenes_.erase(it);
    if (activeScene_ == scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
    // The loads that the callbacks of this unload (and of those they caused) asked for, in order.
    if (unloadDepth_ == 1) {
        while (!pendingLoads_.empty()) {
            PendingLoad load = std::move(pendingLoads_.front());
            pendingLoads_.erase(pendingLoads_.begin());
            for (Scene* s : load.replaced) UnloadScene(s);
            if (LoadedAt(load.scene) != scenes_.end()) activeScene_ = load.scene;
        }
    }
    --unloadDepth_;
}

void Engine::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    Transform* root = object->transform()->root();
    if (root->gameObject()->scene() == persistent_.get()) return;  // already kept, in its place
    persistent_->Adopt(root->gameObject());
    if (root->gameObject()->scene() == persistent_.get()) {
        // Moved: keep the root list of both scenes right.
        for (const auto& s : scenes_) s->RemoveRoot(root->gameObject());
        persistent_->RemoveRoot(root->gameObject());
        persistent_->AddRoot(root->gameObject());
    }
}

std::string Engine::SystemSlotName(const System& system, const char* slot) {
    return TypeDisplayName(typeid(system)) + "." + slot;
}

void Engine::AddSystem(std::type_index type, std::unique_ptr<System> system) {
    SystemRank rank = system->rank();
    auto after = std::find_if(systems_.begin(), systems_.end(),
                              [rank](const SystemEntry& s) { return s.system->rank() > rank; });
    systems_.insert(after, SystemEntry{type, std::move(system)});
}

void Engine::Register(Component* component) {
    if (component->registered_) return;
    component->registered_ = true;
    component->registration_ = ++registrations_;
    for (int phase = 0; phase < Component::PHASE_COUNT; ++phase) {
        if (!(component->phases_ & (1u << phase))) continue;
        component->phaseIndex_[phase] = phaseLists_[phase].size();
        phaseLists_[phase].push_back(component);
    }
    QueueStart(component);
}

void Engine::QueueStart(Component* component) {
    if (!component->registered_ || component->started_ || component->startQueued_) return;
    component->startQueued_ = true;
    PendingStart entry{component->registration_, component};
    if (pendingStarts_.empty() || pendingStarts_.back().registration < entry.registration) {
        component->startSlot_ = pendingStarts_.size();
        pendingStarts_.push_back(entry);
        return;
    }
    // Queued again before it started, behind later registrations: it takes its place among
    // them. Behind a running pass's place it waits for the next pass.
    auto at = std::lower_bound(pendingStarts_.begin(), pendingStarts_.end(), entry.registration,
                               [](const PendingStart& p, std::uint64_t r) { return p.registration < r; });
    std::size_t i = static_cast<std::size_t>(at - pendingStarts_.begin());
    pendingStarts_.insert(at, entry);
    for (std::size_t k = i; k < pendingStarts_.size(); ++k) {
        if (Component* c = pendingStarts_[k].component) c->startSlot_ = k;
    }
    if (i < startCursor_) ++startCursor_;
}

void Engine::Unregister(Component* component) {
    for (int phase = 0; phase < Component::PHASE_COUNT; ++phase) {
        std::size_t i = component->phaseIndex_[phase];
        std::vector<Component*>& list = phaseLists_[phase];
        if (i < list.size() && list[i] == component) {
            list[i] = nullptr;
            ++phaseHoles_[phase];
        }
        component->phaseIndex_[phase] = Component::NOT_LISTED;
    }
    if (component->startQueued_) pendingStarts_[component->startSlot_].component = nullptr;
    component->startQueued_ = false;
    component->registered_ = false;
}

void Engine::NotifyDeactivated(Component* component) {
    sequences_.StopAll(component);
}

void Engine::ForEachLive(int phase, void (Component::*method)(), const char* what) {
    // Components registered during the phase wait for the next one.
    std::size_t count = phaseLists_[phase].size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::vector<Component*>& list = phaseLists_[phase];
        // A large scene's components are out of the near caches: fetch the ones coming up,
        // then their objects, while this one runs.
        if (i + PREFETCH_AHEAD < count) __builtin_prefetch(list[i + PREFETCH_AHEAD]);
        if (i + PREFETCH_AHEAD / 2 < count) {
            if (const Component* soon = list[i + PREFETCH_AHEAD / 2]) __builtin_prefetch(soon->owner_);
        }
        Component* c = list[i];
        if (!c || c->destroyed_ || !c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
        c->Invoke(method, what);
    }
}

void Engine::RunPendingStarts() {
    // One pass in registration order: a component queued during the pass starts in it when
    // it comes later than the one starting, else in the next pass. One that can't start
    // now leaves the queue; being enabled queues it again.
    for (startCursor_ = 0; startCursor_ < pendingStarts_.size();) {
        Component* c = pendingStarts_[startCursor_].component;
        pendingStarts_[startCursor_++].component = nullptr;
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || c->destroyed_ || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
        c->started_ = true;
        c->Invoke(&Component::Start, "Start");
    }
    // What stays was queued behind the pass.
    std::erase_if(pendingStarts_, [](const PendingStart& p) { return !p.component; });
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) pendingStarts_[i].component->startSlot_ = i;
    startCursor_ = 0;
}

void Engine::FixedStep() {
    float step = Time::fixedDeltaTime();
    ForEachLive(Component::FIXED_UPDATE_PHASE, &Component::FixedUpdate, "FixedUpdate");
    routines_.Pass(SequencePhase::Physics);
    ForEachSystem("FixedStep", [step](System& s) { s.FixedStep(step); });
    sequences_.Pass(SequencePhase::Physics);
}

void Engine::Step(float realDeltaSeconds) {
    Time::Clock& clock = Time::Internal();
    // A negative or NaN frame time would poison every clock: it counts as 0.
    float unscaled = realDeltaSeconds > 0.0f ? std::min(realDeltaSeconds, clock.maximumDeltaTime) : 0.0f;
    clock.frameCount += 1;
    clock.unscaledDeltaTime = unscaled;
    clock.unscaledTime += unscaled;
    clock.realtime += unscaled;
    clock.deltaTime = unscaled * clock.timeScale;
    clock.time += clock.deltaTime;

    RunPendingStarts();

    int steps = 0;
    while (clock.fixedTime + clock.fixedDeltaTime <= clock.time + 1e-5f &&
           steps < MAX_FIXED_STEPS_PER_FRAME) {
        clock.fixedTime += clock.fixedDeltaTime;
        clock.inFixedStep = true;
        FixedStep();
        clock.inFixedStep = false;
        ++steps;
    }
    if (steps == MAX_FIXED_STEPS_PER_FRAME) clock.fixedTime = clock.time;

    ForEachSystem("EarlyUpdate", [](System& s) { s.EarlyUpdate(); });
    RunPendingStarts();
    ForEachLive(Component::UPDATE_PHASE, &Component::Update, "Update");
    sequences_.Pass(SequencePhase::Frame);
    routines_.Pass(SequencePhase::Frame);
    ForEachSystem("Tweens", [](System& s) { s.Tweens(); });
    ForEachSystem("Animate", [](System& s) { s.Animate(); });
    ForEachLive(Component::LATE_UPDATE_PHASE, &Component::LateUpdate, "LateUpdate");
    routines_.Pass(SequencePhase::AfterFrame);
    ForEachSystem("Render", [](System& s) { s.Render(); });
    sequences_.Pass(SequencePhase::EndOfFrame);
    ProcessDestroys();
    FreeGraveyard();
}

void Engine::Destroy(Object* target, float delay) {
    if (!target || target->isDestroyed()) return;
    if (auto* object = dynamic_cast<SceneObject*>(target)) {
        if (delay <= 0.0f) {
            if (object->destroyPending_) return;
            object->destroyPending_ = true;
        }
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(component)) {
            Log::Error("A transform can't be destroyed; destroy its object instead", component);
            return;
        }
        if (delay <= 0.0f) {
            if (component->destroyPending_) return;
            component->destroyPending_ = true;
        }
    } else {
        return;
    }
    float at = delay > 0.0f ? Time::time() + delay : -std::numeric_limits<float>::infinity();
    pendingDestroys_.push_back({Ref<Object>(target), at});
}

void Engine::DestroyImmediate(Object* target) {
    if (!target || target->isDestroyed()) return;
    if (auto* object = dynamic_cast<SceneObject*>(target)) {
        DestroyObjectNow(object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        DestroyComponentNow(component);
    }
}

void Engine::ProcessDestroys() {
    // Destroy callbacks may ask for more destruction; those run in this pass too.
    for (std::size_t i = 0; i < pendingDestroys_.size(); ++i) {
        if (pendingDestroys_[i].atTime > Time::time()) continue;
        Object* target = pendingDestroys_[i].target.object();
        pendingDestroys_[i].target.Reset();
        if (!target) continue;
        if (auto* object = dynamic_cast<SceneObject*>(target)) {
            DestroyObjectNow(object);
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            DestroyComponentNow(component);
        }
    }
    pendingDestroys_.erase(std::remove_if(pendingDestroys_.begin(), pendingDestroys_.end(),
                                          [](const PendingDestroy& p) { return !p.target; }),
                           pendingDestroys_.end());
}

void Engine::DestroyComponentNow(Component* c) {
    // Once: its callbacks may destroy it again. A component of an object being destroyed
    // goes with its object, which calls every component once and keeps its list in place
    // while it walks it.
    if (!c || c->destroying_ || c->owner_->destroyed_) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("A transform can't be destroyed; destroy its object instead", c);
        return;
    }
    c->destroying_ = true;
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->Invoke(&Component::OnDisable, "OnDisable");
    }
    sequences_.StopAll(c);
    routines_.StopAll(c);
    // Destroyed from OnDestroy on, as an object's components are: an object destroyed by
    // that callback doesn't call it again.
    c->destroyed_ = true;
    if (c->awoken_ && !c->owner_->destroyed_) c->Invoke(&Component::OnDestroy, "OnDestroy");
    // Its object's destruction, asked for by its callbacks, has taken it with the rest.
    if (c->owner_->destroyed_) return;
    Unregister(c);
    ForEachSystem("ObjectDestroyed", [c](System& s) { s.ObjectDestroyed(*c); });
    c->MarkDestroyed();
    SceneObject* owner = c->owner_;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        componentGraveyard_.push_back(std::move(*it));
        list.erase(it);
    }
}

void Engine::DestroyObjectNow(SceneObject* object) {
    if (!object || object->destroyed_) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    for (SceneObject* o : subtree) o->destroyed_ = true;
    for (SceneObject* o : subtree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->Invoke(&Component::OnDisable, "OnDisable");
            }
        }
    }
    for (SceneObject* o : subtree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            sequences_.StopAll(c);
            routines_.StopAll(c);
            if (c->awoken_ && !c->destroyed_ && c != o->transform_) {
                c->destroyed_ = true;
                c->Invoke(&Component::OnDestroy, "OnDestroy");
            }
            c->destroyed_ = true;
        }
    }
    for (SceneObject* o : subtree) {
        o->activeInHierarchy_ = false;
        for (auto& owned : o->components_) {
            Component* c = owned.get();
            Unregister(c);
            ForEachSystem("ObjectDestroyed", [c](System& s) { s.ObjectDestroyed(*c); });
            c->MarkDestroyed();
        }
        ForEachSystem("ObjectDestroyed", [o](System& s) { s.ObjectDestroyed(*o); });
        o->MarkDestroyed();
    }
    Transform* t = object->transform();
    if (Transform* parent = t->parent()) {
        auto& list = parent->children_;
        list.erase(std::find(list.begin(), list.end(), t));
        t->parent_ = nullptr;
        t->MarkChanged();
    } else {
        object->scene()->RemoveRoot(object);
    }
    for (SceneObject* o : subtree) {
        std::unique_ptr<SceneObject> owned = o->scene()->Release(o);
        if (owned) objectGraveyard_.push_back(std::move(owned));
    }
}

void Engine::FreeGraveyard() {
    // Freed between frames so raw pointers taken during a frame stay valid until it ends.
    componentGraveyard_.clear();
    objectGraveyard_.clear();
    sceneGraveyard_.clear();
    for (int phase = 0; phase < Component::PHASE_COUNT; ++phase) {
        std::vector<Component*>& list = phaseLists_[phase];
        if (phaseHoles_[phase] <= 64 || phaseHoles_[phase] * 4 <= list.size()) continue;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->phaseIndex_[phase] = i;
        phaseHoles_[phase] = 0;
    }
}

namespace {
class PairCloneMap final : public CloneMap {
  public:
    Object* Map(const Object* source) const override {
        auto it = copies_.find(source);
        return it == copies_.end() ? nullptr : it->second;
    }
    void Add(const Object* source, Object* copy) {
        copies_.emplace(source, copy);
        if (auto* c = dynamic_cast<Component*>(copy)) components_.push_back(c);
    }
    const std::vector<Component*>& components() const { return components_; }

  private:
    std::unordered_map<const Object*, Object*> copies_;
    std::vector<Component*> components_;  // in copy order
};
}  // namespace

SceneObject* Engine::Clone(const SceneObject* source, Transform* parent, bool keepName,
                           const Vector3* position, const Quaternion* rotation) {
    if (!source || source->destroyed_) {
        Log::Error("The object to instantiate is null or destroyed");
        return nullptr;
    }
    if (parent && parent->gameObject()->destroyed_) {
        Log::Error("An object can't be instantiated under a destroyed parent", source);
        return nullptr;
    }
    Scene* scene = parent ? parent->gameObject()->scene() : activeScene_;
    if (!scene) {
        Log::Error("An object can't be instantiated without a loaded scene", source);
        return nullptr;
    }
    // The source tree is listed before anything is created: the parent may lie inside it.
    struct Node {
        const SceneObject* source;
        std::size_t parent;
    };
    std::vector<Node> nodes{{source, 0}};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (Transform* child : nodes[i].source->transform_->children_)
            nodes.push_back({child->gameObject(), i});
    }

    PairCloneMap map;
    std::vector<SceneObject*> copies;
    copies.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const SceneObject& from = *nodes[i].source;
        bool root = i == 0;
        SceneObject* copy = scene->CreateObject(root && !keepName ? from.name_ + "(Clone)" : from.name_,
                                                root ? parent : copies[nodes[i].parent]->transform());
        if (root) {
            // Built inactive so that no callback sees a half-made tree.
            copy->activeSelf_ = false;
            copy->UpdateActiveInHierarchy();
        } else {
            copy->activeSelf_ = from.activeSelf_;
        }
        copy->tag_ = from.tag_;
        copy->layer_ = from.layer_;
        Transform* t = copy->transform();
        const Transform* ft = from.transform_;
        map.Add(&from, copy);
        map.Add(ft, t);
        std::vector<std::pair<const Component*, Component*>> fresh;
        for (std::size_t c = 1; c < from.components_.size(); ++c) {
            const Component& component = *from.components_[c];
            if (component.destroyed_) continue;
            std::unique_ptr<Component> clone = component.cloning_->make(component);
            clone->cloning_ = component.cloning_;
            clone->enabled_ = component.enabled_;
            if (component.cloning_->fresh) fresh.emplace_back(&component, clone.get());
            map.Add(&component, clone.get());
            copy->Attach(std::move(clone));
        }
        // With the object's components and its parent's in place, as loading reads them;
        // its own children come later.
        for (auto [original, clone] : fresh) {
            CopyFields(*original, *clone);
            clone->CopyExtra(*original);
        }
        // After the fields, which may lay the object out (a rectangle keeps its anchored
        // position): the pose is the source's.
        t->localPosition_ = ft->localPosition_;
        t->localRotation_ = ft->localRotation_;
        t->localScale_ = ft->localScale_;
        if (root && position) {
            t->SetPositionAndRotation(*position, *rotation);
        } else if (root && !parent) {
            t->localPosition_ = ft->position();
            t->localRotation_ = ft->rotation();
            t->localScale_ = ft->lossyScale();
        }
        // The pose was written past the transform's setters: its cached matrix is stale.
        t->MarkChanged();
        copies.push_back(copy);
    }
    for (Component* c : map.components()) c->RemapReferences(map);
    SceneObject* result = copies.front();
    result->activeSelf_ = source->activeSelf_;
    result->UpdateActiveInHierarchy();
    return result;
}

SceneObject* Engine::Instantiate(const SceneObject* source, Transform* parent, bool keepName) {
    return Clone(source, parent, keepName, nullptr, nullptr);
}

SceneObject* Engine::Instantiate(const SceneObject* source, const Vector3& position,
                                 const Quaternion& rotation, Transform* parent, bool keepName) {
    return Clone(source, parent, keepName, &position, &rotation);
}

SceneObject* Engine::Find(std::string_view name) const {
    std::deque<SceneObject*> queue;
    for (Scene* scene : scenes()) {
        for (SceneObject* root : scene->GetRootObjects()) queue.push_back(root);
    }
    while (!queue.empty()) {
        SceneObject* o = queue.front();
        queue.pop_front();
        if (!o->activeInHierarchy()) continue;
        if (o->name() == name) return o;
        for (Transform* child : o->transform()->children()) queue.push_back(child->gameObject());
    }
    return nullptr;
}

void Destroy(Object* target, float delay) {
    Engine::Current().Destroy(target, delay);
}
void DestroyImmediate(Object* target) {
    Engine::Current().DestroyImmediate(target);
}
SceneObject* Instantiate(const SceneObject* source, Transform* parent, bool keepName) {
    return Engine::Current().Instantiate(source, parent, keepName);
}
SceneObject* Instantiate(const SceneObject* source, const Vector3& position, const Quaternion& rotation,
                         Transform* parent, bool keepName) {
    return Engine::Current().Instantiate(source, position, rotation, parent, keepName);
}

}  // namespace engine
