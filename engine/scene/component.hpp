#pragma once
// A component is one part of a scene object. The engine calls its lifecycle methods in
// the usual order: Awake at creation (or first activation), OnEnable, Start before the
// first update, then Update / FixedUpdate / LateUpdate each frame, OnDisable, OnDestroy.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/reflect/clone_map.hpp"
#include "engine/sequence/sequence_host.hpp"
#include "engine/sequence/sequence_owner.hpp"

namespace engine {

class SceneObject;
class Transform;
class Collider;
class Sequence;
class SequenceHandle;
class SequenceRunner;
struct Collision;
class Component;
class Fields;
class SceneEngine;

class Component : public SequenceHost {
  public:
    Component() = default;
    // For types cloned by copy: copies authored state only; the copy belongs to no object
    // until it is attached.
    Component(const Component& other) : SequenceHost(other), enabled_(other.enabled_) {}
    ~Component() override;

    SceneObject* gameObject() const { return owner_; }
    Transform* transform() const;
    const std::string& name() const override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Another object's sequence (a plain object's, another component's), hosted by this
    // component on the engine's runner: the first step runs inside this call; the sequence
    // stops when this object is deactivated or destroyed, and when its owner, the object
    // whose members it uses, is gone (sequence_owner.hpp).
    SequenceHandle StartSequence(Sequence sequence, SequenceOwner owner);
    // The same on the routine scheduler: first step at the next pass of `phase`, waiting
    // while this object is inactive, ended with this component and with its owner.
    SequenceHandle StartRoutine(Sequence sequence, SequencePhase phase, SequenceOwner owner);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();
    // Its object is active: the routine scheduler's sequences it hosts may run.
    bool isHostActive() const override;

    // Lifecycle, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics callbacks, called on the components of both objects involved.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // The authored fields (engine/reflect/fields.hpp); a derived class describes its base's
    // fields first. Templates and scenes read them from JSON.
    virtual void Describe(Fields& /*fields*/) {}

    // A clone (Instantiate) of a registered type, or of one that can't be copied, is made
    // fresh and takes its source's described fields (engine/reflect/field_copy.hpp), so
    // run-time state (handles, caches, sequences, listeners) never travels. What else such
    // a clone must take, state that code sets and no content authors, it copies here.
    virtual void CopyExtra(const Component& /*source*/) {}

    // Points references into a cloned tree at their copies; called on each copy after
    // the whole tree is cloned. By default it walks the described reference fields; an
    // override that has references of its own to remap calls it too.
    virtual void RemapReferences(const CloneMap& map);

  protected:
    // This component's own sequences, which end with it: only the component starts them
    // without naming an owner. The same runners as above.
    SequenceHandle StartSequence(Sequence sequence);
    SequenceHandle StartRoutine(Sequence sequence, SequencePhase phase = SequencePhase::Frame);

  public:
    // Engine internals.
    // Runs one lifecycle method; an exception escaping it is logged, never thrown into the frame loop.
    void Invoke(void (Component::*method)(), const char* what);
    // How clones of a type are made (SceneObject::CloningOf).
    struct Cloning {
        std::unique_ptr<Component> (*make)(const Component& source);
        bool fresh;  // made default, to take the described fields and CopyExtra; else a copy
    };
    bool hasAwoken() const { return awoken_; }
    bool hasStarted() const { return started_; }
    // Whether the component's class overrides OnTriggerStay / OnCollisionStay: contacts skip
    // the stay calls that nobody would hear. Noted per class when the component is made.
    bool hearsTriggerStay() const { return hearsTriggerStay_; }
    bool hearsCollisionStay() const { return hearsCollisionStay_; }
    template <class T>
    void NoteListeners();

  private:
    friend class SceneObject;
    friend class Engine;
    friend class Scene;

    // The engine of the object's scene; null without an object or engine.
    SceneEngine* sceneEngine() const;
    // The runner a sequence of this host starts on, or null (with a warning) when it can't.
    SequenceRunner* RunnerFor(bool routines, const char* what);

    SceneObject* owner_ = nullptr;
    const Cloning* cloning_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet matched it
    bool destroyPending_ = false;
    bool destroying_ = false;  // destroyed on its own, its callbacks under way
    bool destroyed_ = false;
    // The update phases, as indices of the engine's phase lists and bits of phases_.
    static constexpr int FIXED_UPDATE_PHASE = 0;
    static constexpr int UPDATE_PHASE = 1;
    static constexpr int LATE_UPDATE_PHASE = 2;
    static constexpr int PHASE_COUNT = 3;
    static constexpr std::size_t NOT_LISTED = static_cast<std::size_t>(-1);

    bool registered_ = false;   // on the engine's phase lists
    bool startQueued_ = false;  // among the engine's pending starts
    // The phases its type overrides; all of them unless its type was known when it was made.
    std::uint8_t phases_ = (1u << PHASE_COUNT) - 1;
    std::uint64_t registration_ = 0;  // the engine's registration order
    std::size_t startSlot_ = 0;       // place among the engine's pending starts while queued
    std::size_t phaseIndex_[PHASE_COUNT] = {NOT_LISTED, NOT_LISTED, NOT_LISTED};

    bool hearsTriggerStay_ = true;
    bool hearsCollisionStay_ = true;
};

// An override that can't be seen from here (not public) counts as one.
template <class T>
void Component::NoteListeners() {
    if constexpr (requires { &T::OnTriggerStay; }) {
        hearsTriggerStay_ = !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>;
    }
    if constexpr (requires { &T::OnCollisionStay; }) {
        hearsCollisionStay_ =
            !std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(const Collision&)>;
    }
}

}  // namespace engine
