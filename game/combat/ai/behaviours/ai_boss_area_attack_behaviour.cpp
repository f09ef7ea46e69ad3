#include "game/combat/ai/behaviours/ai_boss_area_attack_behaviour.hpp"

#include <memory>

#include "game/combat/ai/behaviours/ai_patrol_behaviour.hpp"
#include "game/combat/ai/boss_ai.hpp"
#include "game/pawns/face/pawn_face_controller.hpp"
#include "game/pawns/physics/pawn_physics.hpp"

namespace game {

void AIBossAreaAttackBehaviour::Setup(EnemyAI* enemyAI) {
    AIBehaviour::Setup(enemyAI);
    bossAI = dynamic_cast<BossAI*>(enemyAI);
}

void AIBossAreaAttackBehaviour::LateStep() {
    BossAI* boss = bossAI.get();
    if (!boss) return;
    if (!EnemyAI::LivePlayer()) {
        const PawnPhysics* physics = boss->physics.get();
        if (!physics || !physics->locker.locked())
            boss->SetCurrentBehaviour(std::make_shared<AIPatrolBehaviour>());
        return;
    }
    if (isAttackRunning) return;
    isAttackRunning = true;
    StartOnPawn(AttackSequence());
}

void AIBossAreaAttackBehaviour::StopAttacking() {
    if (BossAI* boss = bossAI.get()) boss->Stunned();
}

void AIBossAreaAttackBehaviour::ShowAnger() const {
    const BossAI* boss = bossAI.get();
    if (PawnFaceController* face = boss ? boss->Face() : nullptr) {
        face->SetEmotion(EmotionType::Anger,
                         boss->aiData().ranged.attackTelegrapDelay + TELEGRAPH_FACE_EXTRA);
    }
}

}  // namespace game
