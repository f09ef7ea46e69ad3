#include "game/combat/ai/boss_ai.hpp"

#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "game/combat/ai/behaviours/ai_approach_victim_behaviour.hpp"
#include "game/combat/ai/behaviours/ai_boss_aim_player_attack_behaviour.hpp"
#include "game/combat/ai/behaviours/ai_boss_aoe_attack_behaviour.hpp"
#include "game/combat/ai/behaviours/ai_boss_sequential_attack_behaviour.hpp"
#include "game/combat/ai/behaviours/ai_boss_stunned_behaviour.hpp"
#include "game/combat/gear/equipped_ranged_weapon.hpp"
#include "game/pawns/fighting/boss_area_attacks.hpp"
#include "game/pawns/fighting/pattern_attack_area.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/presentation/effects/particle_lists.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool BOSS_AI_REGISTERED = engine::ComponentTypes::Register<BossAI>("BossAI");
}

EquippedRangedWeapon* BossAI::RangedWeapon() const {
    const PawnInventory* carried = inventory.get();
    return carried ? dynamic_cast<EquippedRangedWeapon*>(carried->equippedRangedWeapon.get()) : nullptr;
}

BossAreaAttacks* BossAI::AreaAttacks() const {
    return dynamic_cast<BossAreaAttacks*>(combat.get());
}

std::vector<PatternAttackArea*> BossAI::LiveAttackAreas() const {
    std::vector<PatternAttackArea*> live;
    for (const auto& area : PatternAttackAreas) {
        if (PatternAttackArea* existing = area.get()) live.push_back(existing);
    }
    return live;
}

void BossAI::Alert(float lockDuration) {
    if (isAlert || stunned) return;
    HumanoidEnemyAI::Alert(lockDuration);
    EquippedRangedWeapon* gun = RangedWeapon();
    if (!gun) {
        SetCurrentBehaviour(std::make_shared<AIApproachVictimBehaviour>());
        return;
    }
    ShootParticles = gun->patternParticleEffects;
    WeaponIdleParticles = gun->idleParticles;
    BrokenWeaponIdleParticles = gun->brokenParticles;
    if (engine::Animator* anim = Animator()) anim->SetLayerWeight(UPPER_BODY_LAYER, 1.0f);
    Stunned();
}

void BossAI::StartWeaponIdle() {
    if (WeaponIdleParticles.empty()) return;
    if (EquippedRangedWeapon* gun = RangedWeapon()) gun->StartParticleSound();
    PlayAll(WeaponIdleParticles);
}

void BossAI::StopWeaponIdle() {
    if (WeaponIdleParticles.empty()) return;
    if (EquippedRangedWeapon* gun = RangedWeapon()) gun->ParticleSoundBreak();
    StopAll(WeaponIdleParticles);
}

void BossAI::Stunned() {
    StopWeaponIdle();
    PlayAll(BrokenWeaponIdleParticles);
    stunned = true;
    SetCurrentBehaviour(std::make_shared<AIBossStunnedBehaviour>());
}

std::vector<BossAI::AttackKind> BossAI::AvailableAttacks() const {
    if (!AreaAttacks() || LiveAttackAreas().empty()) return {AttackKind::AimPlayer};
    return {AttackKind::Sequential, AttackKind::AimPlayer, AttackKind::AreaOfEffect};
}

void BossAI::SetRandomBehaviour() {
    stunned = false;
    const std::vector<AttackKind> attacks = AvailableAttacks();
    switch (attacks[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(attacks.size())))]) {
        case AttackKind::Sequential:
            SetCurrentBehaviour(std::make_shared<AIBossSequentialAttackBehaviour>());
            break;
        case AttackKind::AimPlayer: {
            auto aim = std::make_shared<AIBossAimPlayerAttackBehaviour>();
            aim->followTime = AIM_FOLLOW_TIME;
            aim->attackCount = AIM_ATTACK_COUNT;
            SetCurrentBehaviour(std::move(aim));
            break;
        }
        case AttackKind::AreaOfEffect:
            SetCurrentBehaviour(std::make_shared<AIBossAoeAttackBehaviour>());
            break;
    }
}

}  // namespace game
