#include "game/combat/ai/behaviours/ai_patrol_behaviour.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/time.hpp"
#include "game/combat/ai/humanoid_enemy_ai.hpp"
#include "game/combat/ai/patrol/patrol_path.hpp"
#include "game/combat/ai/patrol/pawn_path_node.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/pawns/detection/pawn_detector.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"

namespace game {

void AIPatrolBehaviour::Setup(EnemyAI* enemyAI) {
    AIBehaviour::Setup(enemyAI);
    humanoidAI = dynamic_cast<HumanoidEnemyAI*>(enemyAI);
    patrolLock.Setup(enemyAI ? enemyAI->pawn.get() : nullptr);
    if (!enemyAI) return;
    enemyAI->isAlert = false;
    if (HumanoidEnemyAI* humanoid = humanoidAI.get()) {
        if (engine::Animator* anim = humanoid->Animator()) anim->SetBool(AnimHash::IS_ALERT, false);
        if (HumanoidGraphics* graphics = humanoid->graphics.get()) graphics->updateIKSolvers = false;
    }
    PatrolPath* path = enemyAI->hasPatrolPath ? enemyAI->patrolPath.get() : nullptr;
    if (!path) return;
    SetTargetPathNode(path->GetNearestPathNode(transform->position()));
    if (!targetPathNode) return;
    patrolling = true;
    if (PawnRotator* rotator = enemyAI->rotator.get())
        rotator->SetLookAtMode(PawnRotator::LookAtMode::Direction);
    LookAtNode(targetPathNode.get());
}

void AIPatrolBehaviour::SetTargetPathNode(PawnPathNode* pathNode) {
    targetPathNode = pathNode;
    if (pathNode)
        pathNodeForward = engine::math::Normalize(pathNode->transform()->position() - transform->position());
}

void AIPatrolBehaviour::SetNextPathNode() {
    const PawnPathNode* target = targetPathNode.get();
    if (!target) return;
    SetTargetPathNode(reversedPatrolling ? target->previousNode.get() : target->nextNode.get());
}

void AIPatrolBehaviour::LookAtNode(PawnPathNode* node) {
    EnemyAI* brain = ai.get();
    PawnRotator* rotator = brain ? brain->rotator.get() : nullptr;
    if (!node || !rotator) return;
    rotator->LookInDirection(PawnRotator::YawOf(node->transform()->position() - transform->position()));
}

void AIPatrolBehaviour::StopPatrolling() {
    patrolling = false;
    targetPathNode = nullptr;
}

void AIPatrolBehaviour::PhysicsStep() {
    if (patrolling) PatrolMovement();
    const EnemyAI* brain = ai.get();
    if (!brain || brain->isAlert || !EnemyAI::LivePlayer()) return;
    if (!GameManager::I || GameManager::I->gameState != GameState::Gameplay) return;
    DetectPlayer();
}

void AIPatrolBehaviour::PatrolMovement() {
    EnemyAI* brain = ai.get();
    if (patrolLock.locked() || !brain) return;
    PawnPathNode* reached = targetPathNode.get();
    if (!reached) {
        StopPatrolling();
        return;
    }
    if (PawnPhysics* physics = brain->physics.get()) {
        physics->LocalMove(engine::Vector3(0.0f, 0.0f, 1.0f), engine::Time::fixedDeltaTime(), WALK_SPEED);
    }
    if (glm::dot(reached->transform()->position() - transform->position(), pathNodeForward) >= 0.0f) return;
    // Held: the node's event may remove it.
    engine::Ref<PawnPathNode> node = reached;
    reached->onEnterEvent.Invoke();
    if (!node) {
        StopPatrolling();
        return;
    }
    const float pause = node->pauseDuration;
    ChooseNextTarget(*node);
    if (pause > 0.0f) {
        // One lock over the pause and the turn after it, so that no step falls between.
        patrolLock.Lock(pause + TURN_TIME);
        patrolPauseRoutine = StartRoutine(PatrolPauseSequence(node));
    } else {
        LookAtNode(targetPathNode.get());
    }
}

void AIPatrolBehaviour::ChooseNextTarget(const PawnPathNode& reached) {
    const EnemyAI* brain = ai.get();
    const PatrolPath* path = brain ? brain->patrolPath.get() : nullptr;
    const auto playback = path ? path->playback : PatrolPath::PathPlaybackType::Loop;
    using Role = PawnPathNode::OnPathRoleType;
    switch (playback) {
        case PatrolPath::PathPlaybackType::Once:
            if (reached.pathRole == Role::Last) {
                StopPatrolling();
                return;
            }
            SetNextPathNode();
            break;
        case PatrolPath::PathPlaybackType::Loop:
            SetNextPathNode();
            break;
        case PatrolPath::PathPlaybackType::PingPong:
            if (!reversedPatrolling && reached.pathRole != Role::Last) {
                SetNextPathNode();
                break;
            }
            if (!reversedPatrolling) reversedPatrolling = true;
            if (reached.pathRole == Role::First) reversedPatrolling = false;
            SetNextPathNode();
            break;
    }
    // A node without links (a one-node path) ends the walk where it stands.
    if (!targetPathNode) StopPatrolling();
}

engine::Sequence AIPatrolBehaviour::PatrolPauseSequence(engine::Ref<PawnPathNode> node) {
    co_yield engine::WaitForSeconds(node ? node->pauseDuration : 0.0f);
    if (patrolling) LookAtNode(targetPathNode.get());
}

void AIPatrolBehaviour::DetectPlayer() {
    EnemyAI* brain = ai.get();
    const PawnDetector* detector = brain ? brain->pawnDetector.get() : nullptr;
    if (!detector || !detector->nearestPawn) return;
    if (HumanoidEnemyAI* humanoid = humanoidAI.get()) {
        if (engine::Animator* anim = humanoid->Animator()) anim->SetTrigger(AnimHash::ALERT);
    }
    brain->Alert(ALERT_LOCK);
}

}  // namespace game
