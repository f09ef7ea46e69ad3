/*
 * Carries a component's enabled state, runs its lifecycle callbacks and starts the sequences it
 * hosts. Whatever needs the engine goes from the owner to its scene to that scene's engine, so a
 * component on no object reaches none. Three flags work together: enabled_ is what was asked for,
 * awoken_ lets callbacks run, and enableCalled_ pairs OnEnable with OnDisable. SceneObject changes
 * the same flags when its active state changes, so both places must keep them in step.
 */
#include "engine/scene/component.hpp"

#include <exception>
#include "engine/core/guarded_call.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/reflect/reference_remapper.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sequence/sequence_runner.hpp"

namespace engine {

Component::~Component() {
    if (!registered_) return;
    // Keeps a freed component from staying on the engine's phase lists as a dangling pointer. The
    // owner is read on the way, so it must still exist here.
    if (SceneEngine* engine = sceneEngine()) engine->Unregister(this);
}

SceneEngine* Component::sceneEngine() const {
    return owner_ ? owner_->scene()->engine() : nullptr;
}

void Component::RemapReferences(const CloneMap& map) {
    ReferenceRemapper remapper(map);
    Describe(remapper);
}

Transform* Component::transform() const {
    return owner_ ? owner_->transform() : nullptr;
}

const std::string& Component::name() const {
    // The result is a reference, so the case without an object needs a string that outlives the
    // call.
    static const std::string NONE;
    return owner_ ? owner_->name() : NONE;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new flag is kept even when no callback may run now; activating the object later reads
    // enabled_ and calls OnEnable then.
    if (!owner_ || !awoken_ || destroyed_ || !owner_->activeInHierarchy()) return;
    if (enabled && !enableCalled_) {
        // Set before the callback, so an OnEnable that calls SetEnabled(false) finds it true and
        // gets its OnDisable inside that nested call.
        enableCalled_ = true;
        if (SceneEngine* engine = sceneEngine()) engine->QueueStart(this);
        Invoke(&Component::OnEnable, "OnEnable");
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        Invoke(&Component::OnDisable, "OnDisable");
    }
}

void Component::Invoke(void (Component::*method)(), const char* what) {
    GuardedCall(what, this, [&] { (this->*method)(); });
}

SequenceRunner* Component::RunnerFor(bool routines, const char* what) {
    // A non-null engine implies an owner, which is why the condition below can read owner_
    // unchecked.
    SceneEngine* engine = sceneEngine();
    // Only a scene of its own has no engine, and its objects stay inactive. A routine waits
    // while its host is inactive (and dies at its first pass with a destroyed one); the
    // engine's runner starts nothing on either.
    if (!engine || (!routines && (destroyed_ || !owner_->activeInHierarchy()))) {
        Log::Warning(
            std::string("A ") + what + " couldn't be started because the object '" + name() + "' is inactive",
            this);
        return nullptr;
    }
    return routines ? &engine->routines() : &engine->sequences();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    SequenceRunner* runner = RunnerFor(false, "sequence");
    // A refused start has already logged its warning; the caller gets a default handle.
    return runner ? StartOwn(*runner, std::move(sequence), SequencePhase::Frame) : SequenceHandle{};
}

SequenceHandle Component::StartSequence(Sequence sequence, SequenceOwner owner) {
    SequenceRunner* runner = RunnerFor(false, "sequence");
    return runner ? runner->Start(std::move(sequence), this, SequencePhase::Frame, std::move(owner))
                  : SequenceHandle{};
}

SequenceHandle Component::StartRoutine(Sequence sequence, SequencePhase phase) {
    SequenceRunner* runner = RunnerFor(true, "routine");
    return runner ? StartOwn(*runner, std::move(sequence), phase) : SequenceHandle{};
}

SequenceHandle Component::StartRoutine(Sequence sequence, SequencePhase phase, SequenceOwner owner) {
    SequenceRunner* runner = RunnerFor(true, "routine");
    return runner ? runner->Start(std::move(sequence), this, phase, std::move(owner)) : SequenceHandle{};
}

void Component::StopSequence(const SequenceHandle& handle) {
    if (SceneEngine* e = sceneEngine()) e->sequences().Stop(handle);
}

void Component::StopAllSequences() {
    if (SceneEngine* e = sceneEngine()) e->sequences().StopAll(this);
}

bool Component::isHostActive() const {
    // Unlike isActiveAndEnabled, this ignores enabled_ and counts a host without an object as
    // active.
    return !owner_ || owner_->activeInHierarchy();
}

}  // namespace engine
