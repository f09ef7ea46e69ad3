#include "game/combat/ai/behaviours/ai_boss_aim_player_attack_behaviour.hpp"

#include <memory>

#include "engine/core/time.hpp"
#include "game/combat/ai/behaviours/ai_patrol_behaviour.hpp"
#include "game/combat/ai/boss_ai.hpp"
#include "game/pawns/detection/pawn_detector.hpp"
#include "game/pawns/face/pawn_face_controller.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_ik_group.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_bone.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
// The player's chest bone, else its eyes.
engine::Vector3 PlayerChest(const Player& player) {
    const auto* graphics = dynamic_cast<const HumanoidGraphics*>(player.graphics.get());
    const HumanoidSkin* skin = graphics ? graphics->skin.get() : nullptr;
    const PawnRig* rig = skin ? skin->rig.get() : nullptr;
    const PawnBone* chest = rig ? rig->GetPawnBoneByType(BoneType::Chest) : nullptr;
    return chest ? chest->transform()->position() : PawnDetector::EyePointOf(player);
}
}  // namespace

void AIBossAimPlayerAttackBehaviour::Setup(EnemyAI* enemyAI) {
    AIBehaviour::Setup(enemyAI);
    bossAI = dynamic_cast<BossAI*>(enemyAI);
    attacking = false;
    if (PawnIKGroup* ik = bossAI ? bossAI->IKGroup() : nullptr) ik->ToggleBodyIK(true, 0.0f);
}

void AIBossAimPlayerAttackBehaviour::LateStep() {
    BossAI* boss = bossAI.get();
    if (!boss) return;
    Player* player = EnemyAI::LivePlayer();
    if (!player) {
        const PawnPhysics* physics = boss->physics.get();
        if (!physics || !physics->locker.locked())
            boss->SetCurrentBehaviour(std::make_shared<AIPatrolBehaviour>());
        return;
    }
    if (!attacking) {
        if (currentFollowTime < followTime) {
            if (PawnRotator* rotator = boss->rotator.get()) rotator->LookAt(static_cast<Pawn*>(player));
        } else {
            attacking = true;
            if (PawnFaceController* face = boss->Face()) {
                face->SetEmotion(EmotionType::Anger,
                                 boss->aiData().ranged.attackTelegrapDelay + TELEGRAPH_FACE_EXTRA);
            }
            StartOnPawn(AttackSequence());
        }
    }
    currentFollowTime += engine::Time::deltaTime();
}

engine::Sequence AIBossAimPlayerAttackBehaviour::AttackSequence() {
    BossAI* boss = bossAI.get();
    const Player* player = Player::I;
    PawnCombatSystem* combat = boss ? boss->combat.get() : nullptr;
    if (combat && player) {
        engine::SequenceHandle burst = combat->RangedAttack(PlayerChest(*player), nullptr, false);
        if (burst.IsRunning()) co_yield burst;
    }
    StopAttacking();
}

void AIBossAimPlayerAttackBehaviour::StopAttacking() {
    ++currentAttackCount;
    if (currentAttackCount >= attackCount) {
        if (BossAI* boss = bossAI.get()) boss->Stunned();
        return;
    }
    StartOnPawn(ReloadSequence());
}

engine::Sequence AIBossAimPlayerAttackBehaviour::ReloadSequence() {
    co_yield engine::WaitForSeconds(RELOAD_TIME);
    currentFollowTime = 0.0f;
    attacking = false;
}

}  // namespace game
