#include "game/combat/ai/behaviours/ai_melee_attack_behaviour.hpp"

#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "game/combat/ai/behaviours/ai_approach_victim_behaviour.hpp"
#include "game/combat/ai/behaviours/ai_patrol_behaviour.hpp"
#include "game/combat/ai/humanoid_enemy_ai.hpp"
#include "game/pawns/face/pawn_face_controller.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
void ShowFace(const HumanoidEnemyAI* brain, EmotionType emotion, float duration) {
    if (PawnFaceController* face = brain ? brain->Face() : nullptr) face->SetEmotion(emotion, duration);
}
}  // namespace

void AIMeleeAttackBehaviour::Setup(EnemyAI* enemyAI) {
    humanoidAI = dynamic_cast<HumanoidEnemyAI*>(enemyAI);
    AIBehaviour::Setup(enemyAI);
    Taunt();
    if (enemyAI) attackTime = enemyAI->aiData().melee.initialAttackTimeout.GetRandom();
}

void AIMeleeAttackBehaviour::Taunt() {
    EnemyAI* brain = ai.get();
    if (!brain || !brain->aiData().melee.canTaunt) return;
    tauntTime = engine::Time::time() + TAUNT_REPEAT;
    brain->playerHasBeenTaunted = true;
    const Pawn* self = brain->pawn.get();
    const float health = self && self->health ? self->health->healthPercentage : 1.0f;
    if (health > ANGER_THERESHOLD) {
        ShowFace(humanoidAI.get(), EmotionType::Happy, FACE_DURATION);
    } else if (health > PAIN_THRESHOLD) {
        ShowFace(humanoidAI.get(), EmotionType::Anger, FACE_DURATION);
    }
    if (engine::Animator* anim = humanoidAI ? humanoidAI->Animator() : nullptr) {
        anim->SetInteger(AnimHash::TAUNT_ID, engine::Random::Range(0, TAUNT_VARIANTS));
        anim->SetTrigger(AnimHash::TAUNT);
    }
    if (PawnPhysics* physics = brain->physics.get()) physics->locker.Lock(TAUNT_LOCK);
}

void AIMeleeAttackBehaviour::PhysicsStep() {
    EnemyAI* brain = ai.get();
    if (!brain) return;
    Player* player = EnemyAI::LivePlayer();
    PawnPhysics* physics = brain->physics.get();
    if (!player) {
        if (physics && physics->locker.locked()) return;
        ShowFace(humanoidAI.get(), EmotionType::Happy, PLAYER_DEAD_SMILE);
        brain->SetCurrentBehaviour(std::make_shared<AIPatrolBehaviour>());
        return;
    }
    if (PawnRotator* rotator = brain->rotator.get()) rotator->LookAt(static_cast<Pawn*>(player));
    PawnCombatSystem* combat = brain->combat.get();
    if (brain->victimToMeDot <= FACING_THRESHOLD) {
        if (combat && combat->attacking) combat->InterruptMeleeAttack();
        return;
    }
    const PawnAIData& data = brain->aiData();
    if (data.canBeFirstFriendly && brain->combatBlocked && !brain->playerHasBeenTaunted) {
        if (engine::Time::time() > tauntTime) Taunt();
        return;
    }
    if (brain->PlayerPlanarDistance() <= data.melee.attackDistance) {
        attackTime -= engine::Time::fixedDeltaTime();
        if (attackTime <= 0.0f) {
            StopSequence(attackRoutine);
            attackRoutine = StartOnPawn(AttackSequence());
            attackTime = data.melee.attackTimeout.GetRandom();
            if (combat) combat->MeleeAttack(nullptr);
        }
        return;
    }
    brain->SetCurrentBehaviour(std::make_shared<AIApproachVictimBehaviour>());
}

engine::Sequence AIMeleeAttackBehaviour::AttackSequence() {
    const Player* player = Player::I;
    const float healthBefore = player && player->health ? player->health->health : 0.0f;
    PawnFaceController* face = humanoidAI ? humanoidAI->Face() : nullptr;
    if (face) co_yield face->SetEmotion(EmotionType::Anger, FACE_DURATION);
    player = Player::I;
    if (player && player->health && player->health->health < healthBefore) {
        ShowFace(humanoidAI.get(), EmotionType::Happy, HIT_SMILE);
    }
}

}  // namespace game
