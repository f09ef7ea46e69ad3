#pragma once
// The calm state of humanoid enemies: walking a patrol path from node to node, pausing at
// nodes and firing their events, or standing without a usable path; in both cases watching
// for the player during play and alerting the brain once it is seen.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/combat/ai/ai_behaviour.hpp"
#include "game/core/utilities/feature_locker.hpp"

namespace game {

class HumanoidEnemyAI;
class PawnPathNode;

class AIPatrolBehaviour : public AIBehaviour {
  public:
    static constexpr float WALK_SPEED = 0.2f;
    static constexpr float TURN_TIME = 0.5f;    // after a pause, before walking on
    static constexpr float ALERT_LOCK = 0.85f;  // movement lock of the alert on sight

    engine::Ref<PawnPathNode> targetPathNode;  // null once the walk has ended
    engine::Vector3 pathNodeForward{0.0f};     // toward the target when it was chosen
    FeatureLocker patrolLock;                  // the walk's own pause lock, timed on the pawn
    engine::SequenceHandle patrolPauseRoutine;
    bool patrolling = false;
    bool reversedPatrolling = false;
    engine::Ref<HumanoidEnemyAI> humanoidAI;

    // Clears the alert; with a path, walks toward its nearest node. A path that offers no
    // node to walk to (none, or only one where the enemy stands) leaves it standing.
    void Setup(EnemyAI* enemyAI) override;
    void PhysicsStep() override;
    std::string GetName() const override { return "Patrol"; }

    void SetTargetPathNode(PawnPathNode* pathNode);
    void SetNextPathNode();
    void LookAtNode(PawnPathNode* node);
    void PatrolMovement();
    void DetectPlayer();
    void StopPatrolling();

  private:
    engine::Sequence PatrolPauseSequence(engine::Ref<PawnPathNode> node);
    void ChooseNextTarget(const PawnPathNode& reached);
};

}  // namespace game
