#include "game/pawns/fighting/boss_combat_system.hpp"

#include <vector>

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/projectile_data.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/pawns/fighting/i_boss_attack_source.hpp"
#include "game/pawns/fighting/i_held_ranged_weapon.hpp"
#include "game/pawns/fighting/pattern_attack_area.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/effects/particle_lists.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool BOSS_COMBAT_SYSTEM_REGISTERED =
    engine::ComponentTypes::Register<BossCombatSystem>("BossCombatSystem");

engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0.0f;
    return v;
}

// Progress of a check or attack through its duration; one of no length ends at once.
void Advance(float& t, float duration) {
    t += duration > 0.0f ? engine::Time::deltaTime() / duration : 1.0f;
}

void PlayCone(PatternAttackArea* area, bool play) {
    engine::ParticleSystem* cone = area ? area->ConeParticle() : nullptr;
    if (!cone) return;
    if (play) {
        cone->Play();
    } else {
        cone->Stop();
    }
}
}  // namespace

void BossCombatSystem::Setup(Pawn* owner) {
    PawnCombatSystem::Setup(owner);
    bossAI_ = dynamic_cast<engine::Component*>(owner->GetComponent<IBossAttackSource>());
    if (PawnHealth* health = owner->health.get()) {
        health->onDeathEvent.Remove(this, &BossCombatSystem::OnDeath);
        health->onDeathEvent.Add(this, &BossCombatSystem::OnDeath);
    }
}

IBossAttackSource* BossCombatSystem::BossAI() const {
    return dynamic_cast<IBossAttackSource*>(bossAI_.get());
}

BossCombatSystem::Cone BossCombatSystem::ConeOf(const PatternAttackArea& area) const {
    const engine::Vector3 boss = pawn ? pawn->transform()->position() : transform()->position();
    Cone cone;
    cone.forward = engine::math::Normalize(Flat(area.CenterPosition() - boss));
    const engine::Vector3 start = area.StartPoint() ? area.StartPoint()->position() : area.CenterPosition();
    cone.threshold = engine::math::Dot(engine::math::Normalize(Flat(start - boss)), cone.forward);
    return cone;
}

bool BossCombatSystem::PlayerInCone(const Cone& cone) const {
    const Player* player = Player::I;
    if (!player || !pawn) return false;
    const engine::Vector3 toPlayer =
        engine::math::Normalize(Flat(player->transform()->position() - pawn->transform()->position()));
    return engine::math::Dot(toPlayer, cone.forward) >= cone.threshold;
}

bool BossCombatSystem::PlayerWithin(float radius) const {
    const Player* player = Player::I;
    if (!player || !pawn) return false;
    return engine::math::Distance(Flat(player->transform()->position()),
                                  Flat(pawn->transform()->position())) <= radius;
}

void BossCombatSystem::HitPlayer(float& nextDamageTime) const {
    const float now = engine::Time::time();
    if (now < nextDamageTime) return;
    PawnHealth* health = Player::I ? Player::I->health.get() : nullptr;
    const std::optional<HitParams> hit = GetHitParams();
    if (!health || !hit) return;
    health->TakeDamage(*hit, DamageLocationType::Generic);
    nextDamageTime = now + HIT_INTERVAL;
}

void BossCombatSystem::ReportDanger() const {
    bool danger = playerInDangerRadius;
    if (const IBossAttackSource* brain = BossAI()) {
        for (const engine::Ref<PatternAttackArea>& area : brain->BossAttackAreas()) {
            danger = danger || (area && area->PlayerInside);
        }
    }
    EventManager::Fight().OnBossDanger.Invoke(danger);
}

engine::SequenceHandle BossCombatSystem::AreaDangerChecker(PatternAttackArea* area, float attackDuration) {
    return StartSequence(AreaDangerSequence(engine::Ref<PatternAttackArea>(area), attackDuration));
}

engine::Sequence BossCombatSystem::AreaDangerSequence(engine::Ref<PatternAttackArea> area, float duration) {
    if (!area) co_return;
    const Cone cone = ConeOf(*area);
    for (float t = 0.0f; t < 1.0f; Advance(t, duration)) {
        if (!area) co_return;
        area->PlayerInside = PlayerInCone(cone);
        ReportDanger();
        co_yield nullptr;
    }
    if (area) area->PlayerInside = false;
    EventManager::Fight().OnBossDanger.Invoke(false);
}

engine::SequenceHandle BossCombatSystem::RadiusDangerChecker(float radius, float duration) {
    // One check owns the flag: a new one replaces a running one.
    if (allDangerCheckSequence) StopSequence(allDangerCheckSequence);
    allDangerCheckSequence = StartSequence(RadiusDangerSequence(radius, duration));
    return allDangerCheckSequence;
}

engine::Sequence BossCombatSystem::RadiusDangerSequence(float radius, float duration) {
    int frame = 0;
    for (float t = 0.0f; t < 1.0f; Advance(t, duration)) {
        if (frame % 2 == 0) playerInDangerRadius = PlayerWithin(radius);
        ++frame;
        co_yield nullptr;
    }
    playerInDangerRadius = false;
}

engine::SequenceHandle BossCombatSystem::AllAroundAoEAttack(float radius, float duration) {
    if (allAroundAoESequence) StopSequence(allAroundAoESequence);
    allAroundAoESequence = StartSequence(AllAroundSequence(radius, duration));
    return allAroundAoESequence;
}

engine::Sequence BossCombatSystem::AllAroundSequence(float radius, float duration) {
    // Its firing loop and its damage come from the gun: a boss without one fights in melee.
    if (!RangedWeapon()) co_return;
    float nextDamageTime = 0.0f;
    int frame = 0;
    RangedWeapon()->UseParticleSound(true);
    IBossAttackSource* brain = BossAI();
    if (engine::ParticleSystem* effect = brain ? brain->BossAoEParticle() : nullptr) effect->Play();
    for (float t = 0.0f; t < 1.0f; Advance(t, duration)) {
        if (frame % 2 == 0 && PlayerWithin(radius)) HitPlayer(nextDamageTime);
        ++frame;
        co_yield nullptr;
    }
    if (IHeldRangedWeapon* weapon = RangedWeapon()) weapon->UseParticleSound(false);
    brain = BossAI();
    if (engine::ParticleSystem* effect = brain ? brain->BossAoEParticle() : nullptr) effect->Stop();
}

engine::Sequence BossCombatSystem::ConeAreaAttack(engine::Ref<PatternAttackArea> area, float duration) {
    if (!area) co_return;
    const Cone cone = ConeOf(*area);
    float nextDamageTime = 0.0f;
    for (float t = 0.0f; t < 1.0f; Advance(t, duration)) {
        if (PlayerInCone(cone)) HitPlayer(nextDamageTime);
        co_yield nullptr;
    }
}

engine::SequenceHandle BossCombatSystem::SideAoEAttack(PatternAttackArea* area, float duration) {
    return StartSequence(SideSequence(engine::Ref<PatternAttackArea>(area), duration));
}

engine::Sequence BossCombatSystem::SideSequence(engine::Ref<PatternAttackArea> area, float duration) {
    if (!RangedWeapon() || !area) co_return;
    co_yield engine::WaitForSeconds(SIDE_ATTACK_PAUSE);
    PatternAttackArea* live = area.get();
    if (!live) co_return;
    PlayCone(live, true);
    const engine::SequenceHandle attack = StartSequence(ConeAreaAttack(area, duration));
    live->AttackCoroutine = attack;
    co_yield attack;
    PlayCone(area.get(), false);
    co_yield engine::WaitForSeconds(SIDE_ATTACK_PAUSE);
}

engine::SequenceHandle BossCombatSystem::StraightAoEAttack(PatternAttackArea* area, float attackDuration) {
    return StartSequence(StraightSequence(engine::Ref<PatternAttackArea>(area), attackDuration));
}

engine::Sequence BossCombatSystem::StraightSequence(engine::Ref<PatternAttackArea> area, float duration) {
    if (!RangedWeapon() || !area) co_return;
    co_yield engine::WaitForSeconds(STRAIGHT_ATTACK_PAUSE);
    const IBossAttackSource* brain = BossAI();
    const bool shoots = brain && !brain->BossShootParticles().empty();
    if (shoots) {
        if (IHeldRangedWeapon* weapon = RangedWeapon()) weapon->UseParticleSound(true);
        PlayAll(brain->BossShootParticles());
    }
    PlayCone(area.get(), true);
    engine::Sequence strike = ConeAreaAttack(area, duration);
    co_yield std::move(strike);
    PlayCone(area.get(), false);
    brain = BossAI();
    if (shoots && brain) {
        if (IHeldRangedWeapon* weapon = RangedWeapon()) weapon->UseParticleSound(false);
        StopAll(brain->BossShootParticles());
    }
    co_yield engine::WaitForSeconds(STRAIGHT_ATTACK_PAUSE);
}

std::optional<HitParams> BossCombatSystem::GetHitParams() const {
    const Player* player = Player::I;
    const IHeldRangedWeapon* weapon = RangedWeapon();
    const RangedWeaponData* record = weapon ? weapon->RangedRecord() : nullptr;
    const ProjectileData* shot = record ? record->projectileData.get() : nullptr;
    if (!player || !pawn || !shot) return std::nullopt;
    const engine::Vector3 boss = pawn->transform()->position();
    const engine::Vector3 away = engine::math::Normalize(Flat(player->transform()->position()) - Flat(boss));
    const float damage = shot->GetValues(PawnType::Enemy).GetRandomDamage(PawnType::Enemy);
    const engine::Component* brain = bossAI_.get();
    const engine::Vector3 origin = brain ? brain->transform()->position() : boss;
    return HitParams(GetRandomPlayerHitPoint(), -away, origin, engine::Vector3(0.0f), engine::math::Identity,
                     damage, pawn, nullptr, nullptr, DamageType::Explosion, true, false);
}

engine::Vector3 BossCombatSystem::GetRandomPlayerHitPoint() {
    const Player* player = Player::I;
    if (!player) return engine::Vector3(0.0f);
    const auto* graphics = dynamic_cast<const HumanoidGraphics*>(player->graphics.get());
    const HumanoidSkin* skin = graphics ? graphics->skin.get() : nullptr;
    const PawnRig* rig = skin ? skin->rig.get() : nullptr;
    const engine::Transform* chest = rig ? rig->bones.chest.get() : nullptr;
    return chest ? chest->position() : player->transform()->position();
}

void BossCombatSystem::OnDeath() {
    IBossAttackSource* brain = BossAI();
    if (brain) {
        for (const engine::Ref<PatternAttackArea>& area : brain->BossAttackAreas()) {
            if (!area) continue;
            if (area->AttackCoroutine) StopSequence(area->AttackCoroutine);
            PlayCone(area.get(), false);
        }
    }
    if (allAroundAoESequence) StopSequence(allAroundAoESequence);
    if (allDangerCheckSequence) StopSequence(allDangerCheckSequence);
    // A stopped radius check never clears its flag, which would keep the warning up.
    playerInDangerRadius = false;
    if (!brain) return;
    StopAll(brain->BossWeaponIdleParticles());
    StopAll(brain->BossBrokenWeaponIdleParticles());
    if (engine::ParticleSystem* effect = brain->BossAoEParticle()) effect->Stop();
    StopAll(brain->BossShootParticles());
}

}  // namespace game
