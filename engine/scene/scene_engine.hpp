#pragma once
// The engine as the scene model sees it. Each scene holds the engine it belongs to through
// this interface, so the scene model never reaches for a current engine; the frame loop
// (engine/runtime/engine.hpp) implements it.
namespace engine {

class Component;
class Object;
class SequenceRunner;

class SceneEngine {
  public:
    virtual ~SceneEngine() = default;

    // A component awoken in one of the engine's scenes joins the update list.
    virtual void Register(Component* component) = 0;
    // Takes a component out of the update list (also one freed without being destroyed).
    virtual void Unregister(Component* component) = 0;
    // Queues Start again for a registered component that is being enabled before it started.
    virtual void QueueStart(Component* component) = 0;
    // A component's object went inactive: the engine's sequences it hosts stop.
    virtual void NotifyDeactivated(Component* component) = 0;
    // Destruction, deferred to the end of the frame (after `delay` scaled seconds), or now.
    virtual void Destroy(Object* target, float delay) = 0;
    virtual void DestroyImmediate(Object* target) = 0;
    // The runners of Component::StartSequence and Component::StartRoutine.
    virtual SequenceRunner& sequences() = 0;
    virtual SequenceRunner& routines() = 0;
};

}  // namespace engine
