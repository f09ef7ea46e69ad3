#pragma once
// A platform service that takes part in the frame loop (physics, input, tweens,
// animation, audio, rendering). Each overrides the slots it needs; the engine calls
// each slot on every system in rank order, so the order never depends on which code
// happened to make which system first.
namespace engine {

class Object;

// The built-in systems, in the order their slots run. Only the early update has more than
// one of them: the platform's notices first (they describe the state the frame runs in),
// then input and the interface that reads it, then the bodies, voices and particles that
// scripts read, then the immediate interface is cleared, and last the callbacks of asset
// loads and of the SDK, which run game code that may look at all of these.
enum class SystemRank {
    Application,
    Input,
    EventSystem,
    PhysicsWorld,
    AudioOutput,
    // Before the renderer, so the canvases' draw list is ready when the cameras are drawn.
    CanvasDrawing,
    RenderSystem,
    ImmediateGui,
    AssetLoader,
    Sdk,
    Tweens,
    Animation,
    Haptics,
    // Any other system: after the built-in ones, in the order they were made.
    Other,
};

class System {
  public:
    virtual ~System() = default;
    virtual SystemRank rank() const { return SystemRank::Other; }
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
