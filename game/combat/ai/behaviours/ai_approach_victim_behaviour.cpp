#include "game/combat/ai/behaviours/ai_approach_victim_behaviour.hpp"

#include <memory>

#include "engine/core/time.hpp"
#include "game/combat/ai/behaviours/ai_melee_attack_behaviour.hpp"
#include "game/combat/ai/behaviours/ai_patrol_behaviour.hpp"
#include "game/combat/ai/behaviours/ai_ranged_attack_behaviour.hpp"
#include "game/combat/ai/enemy_ai.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

void AIApproachVictimBehaviour::Setup(EnemyAI* enemyAI) {
    AIBehaviour::Setup(enemyAI);
    isRanged = enemyAI && enemyAI->HasRangedWeapon();
    if (enemyAI)
        attackDistance =
            isRanged ? enemyAI->aiData().ranged.attackDistance : enemyAI->aiData().melee.attackDistance;
}

void AIApproachVictimBehaviour::PhysicsStep() {
    EnemyAI* brain = ai.get();
    if (!brain) return;
    const Player* player = EnemyAI::LivePlayer();
    if (!player) {
        brain->SetCurrentBehaviour(std::make_shared<AIPatrolBehaviour>());
        return;
    }
    if (brain->victimToMeDot <= FACING_THRESHOLD) return;
    const float distance = brain->PlayerPlanarDistance();
    if (distance > attackDistance) {
        if (PawnPhysics* physics = brain->physics.get()) {
            physics->MoveTowardsPoint(player->transform()->position(), engine::Time::fixedDeltaTime(),
                                      distance > MIN_RUN_DISTANCE ? RUN_SPEED : WALK_SPEED);
        }
        return;
    }
    if (isRanged) {
        brain->SetCurrentBehaviour(std::make_shared<AIRangedAttackBehaviour>());
    } else {
        brain->SetCurrentBehaviour(std::make_shared<AIMeleeAttackBehaviour>());
    }
}

}  // namespace game
