#pragma once
// The thrower looking for something to throw: the nearest free object within reach, walked
// to and picked up, then handed to the attack. A hit during the walk gives the object up
// and the search starts again.
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/combat/ai/behaviours/ai_thrower_behaviour.hpp"

namespace game {

class PickableBody;

class AIThrowerRechargeBehaviour : public AIThrowerBehaviour {
  public:
    static constexpr float SWEEP_RADIUS = 10.0f;     // the search's reach
    static constexpr float INTEREST_RADIUS = 12.0f;  // farther than this the walk is given up
    static constexpr float PICK_UP_DISTANCE = 1.5f;  // in the plane
    static constexpr float PICK_UP_HEIGHT = 3.0f;    // either side of the object's centre
    static constexpr float IK_FADE_OUT = 0.2f;
    static constexpr float IK_FADE_IN = 0.5f;
    static constexpr float HAPPY_DURATION = 1.5f;
    static constexpr float HOLD_BEFORE_HOME = 1.5f;  // with a home point to walk to
    static constexpr float HOLD_BEFORE_AIM = 1.0f;   // without one, then the IK fades in
    static constexpr float ATTACH_SPEED = 2.0f;      // the object reaches the hands in 1/2 s

    engine::SequenceHandle goPickUpRoutine;
    engine::SequenceHandle pickableRoutine;
    bool nearestPickableFound = false;

    void PhysicsStep() override;
    std::string GetName() const override { return "Finding Object..."; }

    // The interactive, not yet thrown object nearest to the thrower within the sweep.
    PickableBody* FindNearestPickable() const;
    void GotoAndPickUp(PickableBody* victimPickable);
    // The search resumes; the walk and the hold end, the hands are emptied.
    void InterruptPickableInteraction();

  protected:
    void OnThrowerHit() override { InterruptPickableInteraction(); }

  private:
    engine::Sequence GotoAndPickUpSequence(engine::Ref<PickableBody> victimPickable);
    engine::Sequence PickableAttachmentSequence(engine::Ref<PickableBody> pickable);
};

}  // namespace game
