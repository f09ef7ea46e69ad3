#include "game/combat/ai/behaviours/ai_boss_aoe_attack_behaviour.hpp"

#include <algorithm>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "game/combat/ai/boss_ai.hpp"
#include "game/core/utilities/collection_ext.hpp"
#include "game/pawns/fighting/boss_area_attacks.hpp"
#include "game/pawns/fighting/pattern_attack_area.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/pawn_ik_group.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/presentation/effects/particle_lists.hpp"

namespace game {

engine::Sequence AIBossAoeAttackBehaviour::AttackSequence() {
    BossAI* boss = bossAI.get();
    std::vector<PatternAttackArea*> areas =
        boss ? boss->LiveAttackAreas() : std::vector<PatternAttackArea*>{};
    if (!boss || areas.empty() || !boss->AreaAttacks()) {
        StopAttacking();
        co_return;
    }
    const PatternAttackArea* aimed = CollectionExt::GetRandomElement(areas);
    if (PawnRotator* rotator = boss->rotator.get()) rotator->LookAt(aimed->CenterPosition());
    ShowAnger();
    co_yield engine::WaitForSeconds(AIM_TIME);

    boss = bossAI.get();
    if (!boss) co_return;
    BossAreaAttacks* attacks = boss->AreaAttacks();
    if (!attacks) {
        StopAttacking();
        co_return;
    }
    areas = boss->LiveAttackAreas();
    PawnRotator* rotator = boss->rotator.get();
    if (rotator) rotator->locker.Lock();
    if (PawnIKGroup* ik = boss->IKGroup()) ik->ToggleBodyIK(false, 0.0f);
    PlayAll(boss->WeaponIdleParticles);
    for (PatternAttackArea* area : areas) attacks->AreaDangerChecker(*area, WARNING_DURATION);
    attacks->RadiusDangerChecker(boss->AoERadius, WARNING_DURATION);
    if (engine::Animator* anim = boss->Animator()) anim->SetBool(AnimHash::AOE_ATTACK, true);
    co_yield engine::WaitForSeconds(STRIKE_DELAY);

    boss = bossAI.get();
    if (!boss) co_return;
    attacks = boss->AreaAttacks();
    if (attacks) {
        for (PatternAttackArea* area : boss->LiveAttackAreas())
            attacks->SideAoEAttack(*area, ATTACK_DURATION);
        attacks->AllAroundAoEAttack(boss->AoERadius, ATTACK_DURATION);
    }
    float t = 0.0f;
    while (true) {
        t += engine::Time::deltaTime() / ATTACK_DURATION;
        const float swell = t < SWELL_PEAK ? t / SWELL_PEAK : (1.0f - t) / SWELL_PEAK;
        boss = bossAI.get();
        if (engine::Animator* anim = boss ? boss->Animator() : nullptr)
            anim->speed = 1.0f + std::clamp(swell, 0.0f, 1.0f);
        if (t >= 1.0f) break;
        co_yield nullptr;
    }
    co_yield engine::WaitForSeconds(END_DELAY);
    boss = bossAI.get();
    if (!boss) co_return;
    if (engine::Animator* anim = boss->Animator()) anim->SetBool(AnimHash::AOE_ATTACK, false);
    co_yield engine::WaitForSeconds(RECOVER_DELAY);
    boss = bossAI.get();
    if (!boss) co_return;
    boss->StopWeaponIdle();
    if (PawnIKGroup* ik = boss->IKGroup()) ik->ToggleBodyIK(true, 0.0f);
    if (PawnRotator* turn = boss->rotator.get()) turn->locker.Unlock();
    StopAttacking();
}

}  // namespace game
