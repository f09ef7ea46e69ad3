#pragma once
// A scripted jump across a jump zone: the body kinematic on the zone's arc from where the
// pawn took off to the matching point of the far edge, at the zone's speed, then it lands
// and normal traversal resumes. Both sequences run in the routine scheduler's physics phase
// on the pawn and end with this behaviour; a pawn that dies in the arc stops there and is
// left to its death.
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/pawns/traversal/traversal_behaviour.hpp"

namespace game {

class HumanoidGraphics;
class IJumpArc;

class JumpingTraversalBehaviour final : public TraversalBehaviour {
  public:
    static constexpr float GROUNDED_WAIT = 0.25f;  // after landing, before a queued jump
    static constexpr float LANDING_FORCE = -0.4f;

    engine::Ref<HumanoidGraphics> graphics;
    engine::SequenceHandle queueRoutine;
    engine::SequenceHandle jumpRoutine;
    bool jumping = false;  // the arc runs

    void Setup(PawnTraversalSystem* system) override;
    void Jump(IJumpArc* jumpArc);

  private:
    engine::Sequence QueueJumpSequence(engine::Ref<IJumpArc> arc);
    engine::Sequence JumpSequence(engine::Ref<IJumpArc> arc);
};

}  // namespace game
