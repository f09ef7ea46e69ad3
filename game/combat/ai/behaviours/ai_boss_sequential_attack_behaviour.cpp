#include "game/combat/ai/behaviours/ai_boss_sequential_attack_behaviour.hpp"

#include <vector>

#include "game/combat/ai/boss_ai.hpp"
#include "game/pawns/fighting/boss_area_attacks.hpp"
#include "game/pawns/fighting/pattern_attack_area.hpp"
#include "game/pawns/graphics/pawn_ik_group.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"

namespace game {

engine::Sequence AIBossSequentialAttackBehaviour::AttackSequence() {
    for (int pass = 0; pass < PASSES; ++pass) {
        const BossAI* boss = bossAI.get();
        if (!boss) co_return;
        // Refs: an area may be gone by its turn.
        std::vector<engine::Ref<PatternAttackArea>> areas(boss->PatternAttackAreas);
        for (const auto& ref : areas) {
            boss = bossAI.get();
            BossAreaAttacks* attacks = boss ? boss->AreaAttacks() : nullptr;
            PatternAttackArea* area = ref.get();
            if (!boss) co_return;
            if (!attacks) break;
            if (!area) continue;
            if (PawnRotator* rotator = boss->rotator.get()) rotator->LookAt(area->CenterPosition());
            ShowAnger();
            attacks->AreaDangerChecker(*area, WARNING_DURATION);
            co_yield engine::WaitForSeconds(WARNING_LEAD);
            boss = bossAI.get();
            attacks = boss ? boss->AreaAttacks() : nullptr;
            area = ref.get();
            if (!boss) co_return;
            if (!attacks) break;
            if (!area) continue;
            if (PawnIKGroup* ik = boss->IKGroup()) ik->ToggleBodyIK(true, 0.0f);
            engine::SequenceHandle strike = attacks->StraightAoEAttack(*area, ATTACK_DURATION);
            if (strike.IsRunning()) co_yield strike;
            boss = bossAI.get();
            if (PawnIKGroup* ik = boss ? boss->IKGroup() : nullptr) ik->ToggleBodyIK(false, 0.0f);
        }
    }
    StopAttacking();
}

}  // namespace game
