#pragma once
// A platform service that takes part in the frame loop (physics, input, tweens,
// animation, audio, rendering). Each overrides the slots it needs; the engine calls
// each slot on every system in the order the systems were created.
namespace engine {

class Object;

class System {
public:
    virtual ~System() = default;
    // One physics step of the given length, after FixedUpdate and the routine physics phase:
    // simulation and contact callbacks.
    virtual void FixedStep(float /*step*/) {}
    // Before Update: input is sampled here.
    virtual void EarlyUpdate() {}
    // After Update, the sequences and the routine frame phase.
    virtual void Tweens() {}
    virtual void Animate() {}
    // After LateUpdate and the after-frame phase.
    virtual void Render() {}
    // An object is about to be destroyed (OnDestroy has run on its components).
    virtual void ObjectDestroyed(Object& /*object*/) {}
};

}  // namespace engine
