#include "game/combat/ai/behaviours/ai_boss_stunned_behaviour.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/core/time.hpp"
#include "game/combat/ai/boss_ai.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/pawn_ik_group.hpp"
#include "game/presentation/effects/particle_lists.hpp"

namespace game {

void AIBossStunnedBehaviour::Setup(EnemyAI* enemyAI) {
    AIBehaviour::Setup(enemyAI);
    bossAI = dynamic_cast<BossAI*>(enemyAI);
    StartOnPawn(StunnedSequence());
}

engine::Sequence AIBossStunnedBehaviour::StunnedSequence() {
    BossAI* boss = bossAI.get();
    if (!boss) co_return;
    if (PawnIKGroup* ik = boss->IKGroup()) ik->ToggleBodyIK(false, 0.0f);
    if (engine::Animator* anim = boss->Animator()) anim->SetBool(AnimHash::STUNNED, true);
    const engine::Vector3 start = transform->position();
    const engine::Vector3 target(boss->InitialPosition.x, start.y, boss->InitialPosition.z);
    float t = 0.0f;
    while (true) {
        t += engine::Time::deltaTime() / SLIDE_DURATION;
        if (transform) transform->SetPosition(start + (target - start) * std::clamp(t, 0.0f, 1.0f));
        if (t >= 1.0f) break;
        co_yield nullptr;
    }
    co_yield engine::WaitForSeconds(boss->FirstStun ? FIRST_STUN_DURATION : STUN_DURATION);
    boss = bossAI.get();
    if (!boss) co_return;
    if (engine::Animator* anim = boss->Animator()) anim->SetBool(AnimHash::STUNNED, false);
    co_yield engine::WaitForSeconds(RECOVER_DELAY);
    boss = bossAI.get();
    if (!boss) co_return;
    boss->FirstStun = false;
    if (engine::Animator* anim = boss->Animator()) anim->SetTrigger(AnimHash::AIM_START);
    boss->StartWeaponIdle();
    StopAll(boss->BrokenWeaponIdleParticles);
    co_yield engine::WaitForSeconds(DELAY_AFTER_AIM);
    if (BossAI* ready = bossAI.get()) ready->SetRandomBehaviour();
}

}  // namespace game
