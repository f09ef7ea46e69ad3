#pragma once
// Running on the ground. Each physics step the pawn jumps off an edge by itself when both
// the ground under it and 0.2 ahead are missing; level triggers ask it to climb or vault
// (on the system's engine runner) and to slide (on the routine scheduler); the controls ask
// it to dodge. A move's end always clears its flag; it gives the body back only while the
// pawn lives, and leaves the rigid body alone once another behaviour has taken over.
#include "engine/core/math.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/pawns/controls/direction4.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/traversal/traversal_behaviour.hpp"

namespace game {

class NormalTraversalBehaviour : public TraversalBehaviour {
  public:
    static constexpr float EDGE_JUMP_MIN_FORWARD_SPEED = 0.25f;
    static constexpr float EDGE_RAY_HEIGHT = 0.25f;
    static constexpr float EDGE_RAY_LENGTH = 2.0f;
    static constexpr float EDGE_LOOK_AHEAD = 0.2f;
    static constexpr float EDGE_JUMP_VELOCITY_FACTOR = 8.0f;
    static constexpr float EDGE_JUMP_LIFT = 5.0f;
    static constexpr float SLIDE_DURATION = 1.25f;

    engine::SequenceHandle slideRoutine;

    // The base set-up; the rigid body dynamic again.
    void Setup(PawnTraversalSystem* system) override;
    // The edge jump.
    void PhysicsTick() override;
    // The dodge animation of a humanoid skin.
    virtual void Dodge(Direction4 direction);
    // Nothing while climbing; otherwise the climb of that height runs.
    void ClimbWall(PawnTraversalSystem::ClimbType climbType);
    // Slides in the rotation's yaw.
    void Slide(const engine::Quaternion& direction);
    // Nothing while sliding; otherwise the slide in that yaw (degrees) runs.
    void Slide(float direction);

    // Seconds and animation id of a climb; any other value climbs 1 s with id 0.
    static float ClimbDuration(PawnTraversalSystem::ClimbType climbType);
    static int ClimbAnimationId(PawnTraversalSystem::ClimbType climbType);
    static int DodgeAnimationId(Direction4 direction);

  private:
    static engine::Sequence ClimbWallSequence(engine::Ref<PawnTraversalSystem> system,
                                              std::weak_ptr<TraversalBehaviour> startedBy,
                                              PawnTraversalSystem::ClimbType climbType);
    static engine::Sequence SlidingSequence(engine::Ref<PawnTraversalSystem> system, float direction);
};

}  // namespace game
