#pragma once
// The frame loop. One Engine is current at a time (the app's, or a test's). The scene model
// reaches its engine through its scene (SceneEngine); Engine::Current() is for the static
// facades of the modules above (physics queries, input, tween shorthands, the free Destroy
// and Instantiate below). Step(dt) runs exactly one frame:
//   1. Start for components that have not started
//   2. fixed steps while the accumulated time allows: FixedUpdate, routine physics phase,
//      the systems' physics step (simulation and contacts), sequences waiting for it
//   3. systems' early update (input), Start for components created during the fixed steps
//   4. Update, the engine's sequences, the routine frame phase
//   5. systems' tweens and animation
//   6. LateUpdate and the routine after-frame phase
//   7. systems' rendering, sequences waiting for the end of the frame
//   8. deferred destruction
// Systems run each slot in their rank order (SystemRank), whatever order they were made in.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/guarded_call.hpp"
#include "engine/runtime/system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_engine.hpp"
#include "engine/sequence/sequence_runner.hpp"

namespace engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

class Engine : public SceneEngine {
  public:
    Engine();
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // Runs one frame of the given real duration (clamped to Time::maximumDeltaTime()).
    void Step(float realDeltaSeconds);

    // Scenes.
    Scene* CreateScene(std::string name);
    // A new, empty scene of that name. Single unloads every loaded scene first (the
    // persistent one stays) and makes the new one active; Additive leaves the active scene.
    // Asked for while scenes are unloaded (by their callbacks), a Single load waits for
    // that unload: the scene is made at once, and the scenes loaded when it was asked for go,
    // and it turns active, once the unload is done.
    Scene* LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene);
    // Destroys every object of the scene at once and removes it; the Scene itself is freed
    // after the frame, so callers in the middle of one may still read it. A scene already
    // being unloaded is left to that unload.
    void UnloadScene(Scene* scene);
    Scene* GetSceneByName(std::string_view name) const;
    std::vector<Scene*> scenes() const;
    // Objects moved here survive scene loads.
    Scene* persistentScene() const { return persistent_.get(); }
    void DontDestroyOnLoad(SceneObject* object);

    SequenceRunner& sequences() override { return sequences_; }
    SequenceRunner& routines() override { return routines_; }

    // The service of type T, created on first use; it lives as long as the engine.
    template <class T>
    T& GetSystem() {
        for (auto& s : systems_) {
            if (s.type == std::type_index(typeid(T))) return static_cast<T&>(*s.system);
        }
        auto created = std::make_unique<T>();
        T& ref = *created;
        AddSystem(std::type_index(typeid(T)), std::move(created));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        for (const auto& s : systems_) {
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        }
        return nullptr;
    }

    // Destruction: deferred to the end of the frame (after `delay` scaled seconds when given).
    void Destroy(Object* target, float delay = 0.0f) override;
    void DestroyImmediate(Object* target) override;

    // Clones an object and its descendants; the copy is named "<name>(Clone)" unless keepName.
    // Under a parent the copy keeps the source's local pose; without one, its world pose;
    // a given position and rotation are in world space.
    SceneObject* Instantiate(const SceneObject* source, Transform* parent = nullptr, bool keepName = false);
    SceneObject* Instantiate(const SceneObject* source, const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr, bool keepName = false);

    // Finds an active object by name across loaded scenes, breadth-first.
    SceneObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Scene* scene : scenes()) {
            for (SceneObject* root : scene->GetRootObjects()) {
                if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* scene : scenes()) {
            for (SceneObject* root : scene->GetRootObjects()) {
                for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
            }
        }
        return out;
    }

    // Called by the scene model.
    // Puts an awoken component on the lists of the phases its type overrides, and queues its Start.
    void Register(Component* component) override;
    // Queues Start again for a registered component that is being enabled before it started.
    void QueueStart(Component* component) override;
    // Takes a component off the phase lists and the pending starts (also one freed without
    // being destroyed, with the scene it was created in after that scene was unloaded).
    void Unregister(Component* component) override;
    void NotifyDeactivated(Component* component) override;
    void DestroyObjectNow(SceneObject* object);
    void DestroyComponentNow(Component* component);

  private:
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<System> system;
    };
    struct PendingDestroy {
        Ref<Object> target;
        float atTime;
    };
    // A Single load asked for during an unload.
    struct PendingLoad {
        Scene* scene;
        std::vector<Scene*> replaced;  // the scenes loaded when it was asked for
    };

    // After the systems of its rank and before those of a later one.
    void AddSystem(std::type_index type, std::unique_ptr<System> system);
    // Calls one slot on every system, each guarded: a system that throws is logged with
    // its name and the slot, and the others and the frame go on.
    template <class F>
    void ForEachSystem(const char* slot, F&& f) {
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            System* current = systems_[i].system.get();
            GuardedCall([&] { return SystemSlotName(*current, slot); }, nullptr, [&] { f(*current); });
            // A system made by that slot stands in rank order: one ranked before has missed
            // this pass, one ranked after still takes it.
            while (systems_[i].system.get() != current) ++i;
        }
    }
    static std::string SystemSlotName(const System& system, const char* slot);
    void ForEachLive(int phase, void (Component::*method)(), const char* what);
    void RunPendingStarts();
    void FixedStep();
    void ProcessDestroys();
    void FreeGraveyard();
    std::vector<std::unique_ptr<Scene>>::iterator LoadedAt(const Scene* scene);
    SceneObject* Clone(const SceneObject* source, Transform* parent, bool keepName, const Vector3* position,
                       const Quaternion* rotation);

    std::vector<std::unique_ptr<Scene>> scenes_;
    int unloadDepth_ = 0;  // unloads under way, one inside another's callbacks
    std::vector<PendingLoad> pendingLoads_;
    std::unique_ptr<Scene> persistent_;
    Scene* activeScene_ = nullptr;
    std::vector<SystemEntry> systems_;  // in rank order, then creation order
    SequenceRunner sequences_{SequenceRunner::Mode::Engine};
    SequenceRunner routines_{SequenceRunner::Mode::Routines};
    // Per phase, the registered components whose type overrides it, in registration order;
    // null once gone, compacted between frames.
    std::vector<Component*> phaseLists_[Component::PHASE_COUNT];
    std::size_t phaseHoles_[Component::PHASE_COUNT] = {};
    // Registered components that have not started and may start, by registration order
    // (null where one left the queue); each knows its place.
    struct PendingStart {
        std::uint64_t registration;
        Component* component;
    };
    std::vector<PendingStart> pendingStarts_;
    std::size_t startCursor_ = 0;  // the next place a start pass takes
    std::uint64_t registrations_ = 0;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<std::unique_ptr<SceneObject>> objectGraveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<std::unique_ptr<Scene>> sceneGraveyard_;
    Engine* previous_ = nullptr;
};

// Shorthands on the current engine.
void Destroy(Object* target, float delay = 0.0f);
void DestroyImmediate(Object* target);
SceneObject* Instantiate(const SceneObject* source, Transform* parent = nullptr, bool keepName = false);
SceneObject* Instantiate(const SceneObject* source, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr, bool keepName = false);
// Clones the source component's object and returns the matching component of the copy.
template <class T>
T* Instantiate(const T* source, Transform* parent = nullptr, bool keepName = false) {
    static_assert(std::is_base_of_v<Component, T>);
    if (!source || !source->gameObject()) return nullptr;
    SceneObject* copy = Instantiate(source->gameObject(), parent, keepName);
    if (!copy) return nullptr;
    const auto& src = source->gameObject()->components();
    for (std::size_t i = 0; i < src.size() && i < copy->components().size(); ++i) {
        if (src[i].get() == source) return static_cast<T*>(copy->components()[i].get());
    }
    return nullptr;
}

}  // namespace engine
