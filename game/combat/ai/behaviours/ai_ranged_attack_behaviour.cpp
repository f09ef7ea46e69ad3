#include "game/combat/ai/behaviours/ai_ranged_attack_behaviour.hpp"

#include <memory>

#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "game/combat/ai/behaviours/ai_patrol_behaviour.hpp"
#include "game/combat/ai/humanoid_enemy_ai.hpp"
#include "game/pawns/detection/pawn_detector.hpp"
#include "game/pawns/face/pawn_face_controller.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

void AIRangedAttackBehaviour::Setup(EnemyAI* enemyAI) {
    humanoidAI = dynamic_cast<HumanoidEnemyAI*>(enemyAI);
    AIBehaviour::Setup(enemyAI);
    if (enemyAI) attackTime = enemyAI->aiData().ranged.initialAttackTimeout.GetRandom();
}

bool AIRangedAttackBehaviour::TargetLost() const {
    const EnemyAI* brain = ai.get();
    const Player* player = EnemyAI::LivePlayer();
    if (!brain || !player || !player->isVisibleForPawnDetectors) return true;
    if (!brain->aiData().canLoseTarget) return false;
    const PawnDetector* detector = brain->pawnDetector.get();
    return detector && detector->IsBlockedByWall(PawnDetector::EyePointOf(*player));
}

void AIRangedAttackBehaviour::LateStep() {
    EnemyAI* brain = ai.get();
    if (!brain) return;
    PawnPhysics* physics = brain->physics.get();
    const bool moveLocked = physics && physics->locker.locked();
    if (TargetLost()) {
        if (!moveLocked) brain->SetCurrentBehaviour(std::make_shared<AIPatrolBehaviour>());
        return;
    }
    Player* player = Player::I;
    PawnRotator* rotator = brain->rotator.get();
    if (rotator) rotator->LookAt(static_cast<Pawn*>(player));
    if (brain->victimToMeDot <= FACING_THRESHOLD || moveLocked) return;
    const PawnAIData& data = brain->aiData();
    if (data.ranged.closeRangeMelee && brain->PlayerPlanarDistance() <= data.melee.attackDistance) {
        if (PawnCombatSystem* combat = brain->combat.get())
            combat->MeleeAttack(data.ranged.meleeCollectionData.get());
        return;
    }
    attackTime -= engine::Time::deltaTime();
    const float telegraph = data.ranged.attackTelegrapDelay;
    if (!attacking && attackTime < telegraph) {
        attacking = true;
        if (PawnFaceController* face = humanoidAI ? humanoidAI->Face() : nullptr) {
            face->SetEmotion(EmotionType::Anger, telegraph + TELEGRAPH_FACE_EXTRA);
        }
        if (rotator) rotator->locker.Lock(telegraph);
        return;
    }
    if (attackTime < 0.0f) Shoot();
}

void AIRangedAttackBehaviour::Shoot() {
    EnemyAI* brain = ai.get();
    const Player* player = Player::I;
    const PawnAIData& data = brain->aiData();
    const bool safe = (data.canBeFirstFriendly && brain->combatBlocked) || data.ranged.allAttacksMiss ||
                      (data.ranged.firstAttackMiss && isFirstShot);
    engine::Vector3 target =
        brain->aimPoint ? brain->aimPoint->position() : PawnDetector::EyePointOf(*player);
    if (safe) {
        const float distance = engine::Random::Range(MISS_MIN_DISTANCE, MISS_MAX_DISTANCE);
        const float angle = engine::Random::Range(0.0f, 360.0f);
        const engine::Vector3 toPlayer =
            engine::math::Normalize(player->transform()->position() - transform->position());
        target += engine::math::LookRotation(toPlayer) *
                  (engine::math::Euler(0.0f, 0.0f, angle) * engine::Vector3(distance, 0.0f, 0.0f));
    }
    if (PawnCombatSystem* combat = brain->combat.get()) combat->RangedAttack(target, nullptr, safe);
    isFirstShot = false;
    StopAttacking();
}

void AIRangedAttackBehaviour::StopAttacking() {
    attacking = false;
    const EnemyAI* brain = ai.get();
    if (!brain) return;
    attackTime =
        brain->aiData().ranged.attackTimeout.GetRandom() + brain->aiData().ranged.attackTelegrapDelay;
}

void AIRangedAttackBehaviour::DamageTaken() {
    const EnemyAI* brain = ai.get();
    if (brain && brain->aiData().ranged.stopAttackOnDamage) StopAttacking();
}

}  // namespace game
