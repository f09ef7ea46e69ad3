#pragma once
// The base of the traversal kinds: a plain object that its traversal system owns and
// replaces on every kind change. A sequence that uses a behaviour's members runs with the
// behaviour as its owner, so it ends when the behaviour is dropped; a move whose end must
// run whatever comes next (a climb, a slide, a dodge) runs on the system without one.
#include <memory>

#include "engine/core/object.hpp"
#include "engine/scene/transform.hpp"

namespace engine {
class Animator;
}

namespace game {

class Pawn;
class PawnTraversalSystem;
class HumanoidSkin;

class TraversalBehaviour : public std::enable_shared_from_this<TraversalBehaviour> {
  public:
    engine::Ref<PawnTraversalSystem> traversal;
    engine::Ref<engine::Transform> transform;  // the pawn's
    engine::Ref<Pawn> pawn;

    virtual ~TraversalBehaviour() = default;
    virtual void Setup(PawnTraversalSystem* system);
    virtual void PhysicsTick() {}

    // The pawn's skin when it is a humanoid one, else null.
    static HumanoidSkin* HumanoidSkinOf(const Pawn* pawn);
    // The animator of the pawn's humanoid skin, else null.
    static engine::Animator* AnimatorOf(const Pawn* pawn);
    // A pawn without a health part counts as alive.
    static bool IsAlive(const Pawn* pawn);
    // Whether the system still runs this behaviour: false once it moved on to another.
    static bool IsCurrent(const PawnTraversalSystem* system,
                          const std::weak_ptr<TraversalBehaviour>& behaviour);
};

}  // namespace game
