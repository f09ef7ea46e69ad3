#include "game/combat/mecha/mecha_combat_behaviour.hpp"

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/tween/shortcuts.hpp"
#include "game/combat/mecha/boss_mecha_vehicle.hpp"
#include "game/combat/mecha/mecha_arm.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/utilities/vector_ext.hpp"
#include "game/pawns/fighting/boss_combat_system.hpp"
#include "game/pawns/fighting/pattern_attack_area.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/audio/mecha_sound.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MECHA_COMBAT_BEHAVIOUR_REGISTERED =
    engine::ComponentTypes::Register<MechaCombatBehaviour>("MechaCombatBehaviour") &&
    engine::Operations::Register<MechaCombatBehaviour>(
        "MechaCombatBehaviour", {
                                    {"ExecuteAttack", &MechaCombatBehaviour::ExecuteAttack},
                                    {"SequentialAttack", &MechaCombatBehaviour::SequentialAttack},
                                    {"BulletRain", &MechaCombatBehaviour::BulletRain},
                                    {"OnDeath", &MechaCombatBehaviour::OnDeath},
                                });

// Heights ignored: the rain and its warning cover a column.
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::math::Distance(VectorExt::SetY(a, 0.0f), VectorExt::SetY(b, 0.0f));
}

engine::Animator* AnimatorOf(const BossMechaVehicle* mecha) {
    return mecha ? mecha->Animator() : nullptr;
}
}  // namespace

const MechaCombatData& MechaCombatBehaviour::Data() const {
    static const MechaCombatData defaults;
    const MechaCombatData* record = combatData.get();
    return record ? *record : defaults;
}

void MechaCombatBehaviour::Start() {
    if (mechaBody) defaultBodyRotation = mechaBody->rotation();
    if (bulletRainZone) bulletRainZone->SetActive(false);
    const float radius = Data().BulletRainRadius();
    zoneScale = engine::Vector3(2.0f * radius, 1.0f, 2.0f * radius);
    if (engine::ParticleSystem* rain = bulletRainParticle.get()) rain->shape.radius = radius;
}

std::vector<MechaArm*> MechaCombatBehaviour::IntactArms() const {
    std::vector<MechaArm*> arms;
    const BossMechaVehicle* mecha = bossVehicle.get();
    if (!mecha) return arms;
    for (MechaArm* arm : {mecha->RightArm(), mecha->LeftArm()}) {
        if (arm && !arm->Destroyed) arms.push_back(arm);
    }
    return arms;
}

void MechaCombatBehaviour::ExecuteAttack() {
    if (engine::Random::value() < 0.5f) {
        SequentialAttack();
    } else {
        BulletRain();
    }
}

void MechaCombatBehaviour::SequentialAttack() {
    if (sequentialAttackRoutine) StopSequence(sequentialAttackRoutine);
    sequentialAttackRoutine = StartSequence(SequentialSequence());
}

engine::Sequence MechaCombatBehaviour::SequentialSequence() {
    if (!patternAttackArea) {
        // The attack still ends in its stun, so the mecha goes on acting.
        engine::Log::Error("The mecha's combat has no attack area to aim at", this);
        Stunned();
        co_return;
    }
    const int shots = Data().SequentialShotCount();
    const float damage = Data().Damage();
    for (int i = 0; i < shots && patternAttackArea; ++i) {
        const float fraction = shots < 2 ? 0.5f : static_cast<float>(i) / static_cast<float>(shots - 1);
        engine::Sequence turn = RotateToAttackPoint(patternAttackArea->GetPositionOnValue(fraction));
        co_yield std::move(turn);
        if (engine::Animator* anim = AnimatorOf(bossVehicle.get())) anim->SetBool(AnimHash::SHOOTING, true);
        // Both arms at once; the right one's sequence is the one waited for.
        engine::SequenceHandle zone;
        for (MechaArm* arm : IntactArms()) {
            engine::SequenceHandle shown = arm->ShowDangerZone();
            if (!zone) zone = shown;
        }
        if (zone) co_yield zone;
        MechaSound* sound = mechaSound.get();
        if (sound && bossVehicle && bossVehicle->DestroyedArmCount <= 1) sound->MechaShootFade();
        engine::SequenceHandle beam;
        for (MechaArm* arm : IntactArms()) {
            engine::SequenceHandle fired = arm->Shoot(damage);
            if (!beam) beam = fired;
        }
        if (beam) co_yield beam;
        if (MechaSound* gun = mechaSound.get()) gun->MechaShootFadeOut();
        if (engine::Animator* anim = AnimatorOf(bossVehicle.get())) anim->SetBool(AnimHash::SHOOTING, false);
        co_yield nullptr;
    }
    Stunned();
}

void MechaCombatBehaviour::BulletRain() {
    const PatternAttackArea* area = patternAttackArea.get();
    if (!area) {
        engine::Log::Error("The mecha's combat has no attack area to aim at", this);
        Stunned();
        return;
    }
    const engine::Vector3 near = Player::I ? Player::I->transform()->position() : area->CenterPosition();
    const engine::Vector3 position = area->ClosestPoint(near) + engine::Random::insideUnitSphere();
    if (dangerCheckRoutine) StopSequence(dangerCheckRoutine);
    dangerCheckRoutine = StartSequence(DangerCheckSequence(position));
    if (bulletRainRoutine) StopSequence(bulletRainRoutine);
    bulletRainRoutine = StartSequence(RainSequence(position));
}

engine::Sequence MechaCombatBehaviour::RainSequence(engine::Vector3 position) {
    if (bulletRainZone) bulletRainZone->transform()->SetPosition(position);
    engine::Sequence turn = RotateToAttackPoint(position);
    co_yield std::move(turn);
    co_yield engine::WaitForSeconds(RAIN_AIM_DELAY);
    if (engine::Animator* anim = AnimatorOf(bossVehicle.get())) anim->SetTrigger(AnimHash::AIR_SHOOT);
    co_yield engine::WaitForSeconds(RAIN_SHOT_DELAY);
    SpinForRain();

    const engine::Vector3 centre = bulletRainZone ? bulletRainZone->transform()->position() : position;
    if (engine::ParticleSystem* rain = bulletRainParticle.get())
        rain->transform()->SetPosition(centre + engine::Vector3(0.0f, RAIN_HEIGHT, 0.0f));
    if (engine::SceneObject* zone = bulletRainZone.get()) {
        zone->SetActive(true);
        zone->transform()->SetLocalScale(engine::Vector3(0.0f));
        engine::tween::Scale(zone->transform(), zoneScale, RAIN_ZONE_GROW_SECONDS);
    }
    co_yield engine::WaitForSeconds(RAIN_WARNING_SECONDS);

    if (bulletRainZone) bulletRainZone->SetActive(false);
    if (engine::ParticleSystem* rain = bulletRainParticle.get()) rain->Play();
    if (MechaSound* sound = mechaSound.get()) sound->BulletRain(true);
    const float duration = Data().BulletRainDuration();
    const float radius = Data().BulletRainRadius();
    float elapsed = 0.0f;
    float nextDamageTime = 0.0f;
    // The distance test runs on every second frame only, so no two hits land on
    // consecutive frames.
    for (int frame = 0; elapsed < duration; ++frame) {
        elapsed += engine::Time::deltaTime();
        Player* player = Player::I;
        if (frame % 2 == 0 && player && player->health) {
            const float now = engine::Time::time();
            if (now >= nextDamageTime && FlatDistance(player->transform()->position(), centre) <= radius) {
                player->health->TakeDamage(GetHitParams(), PawnHealth::DamageLocationType::Generic);
                nextDamageTime = now + RAIN_HIT_INTERVAL;
            }
        }
        co_yield nullptr;
    }
    if (engine::ParticleSystem* rain = bulletRainParticle.get()) rain->Stop();
    if (MechaSound* sound = mechaSound.get()) sound->BulletRain(false);
    co_yield nullptr;
    Stunned();
}

void MechaCombatBehaviour::SpinForRain() {
    engine::Transform* body = mechaBody.get();
    std::vector<MechaArm*> arms = IntactArms();
    for (MechaArm* arm : arms) {
        if (engine::ParticleSystem* beam = arm->ShootParticle()) beam->Play();
    }
    if (!body) return;
    // The arms are held by handle: the spin may outlive one of them.
    std::vector<engine::Ref<MechaArm>> spinning(arms.begin(), arms.end());
    spin_.Kill();
    spin_ = engine::tween::Rotate(body, body->eulerAngles() + engine::Vector3(0.0f, 360.0f, 0.0f),
                                  RAIN_SPIN_SECONDS, engine::tween::RotateMode::FastBeyond360)
                .SetEase(engine::tween::Ease::Linear)
                .OnUpdate([spinning] {
                    for (const auto& arm : spinning) {
                        if (arm) arm->AlignShootParticle();
                    }
                })
                .OnComplete([spinning] {
                    for (const auto& arm : spinning) {
                        engine::ParticleSystem* beam = arm ? arm->ShootParticle() : nullptr;
                        if (beam) beam->Stop();
                    }
                });
}

engine::Sequence MechaCombatBehaviour::DangerCheckSequence(engine::Vector3 position) {
    co_yield engine::WaitForSeconds(DANGER_CHECK_DELAY);
    const float duration = Data().BulletRainDuration() + DANGER_EXTRA_SECONDS;
    const float radius = Data().BulletRainRadius();
    float elapsed = 0.0f;
    for (int frame = 0; elapsed < duration; ++frame) {
        elapsed += engine::Time::deltaTime();
        if (frame % 2 == 0 && Player::I) {
            EventManager::Fight().OnBossDanger.Invoke(
                FlatDistance(Player::I->transform()->position(), position) <= radius);
        }
        co_yield nullptr;
    }
    EventManager::Fight().OnBossDanger.Invoke(false);
}

HitParams MechaCombatBehaviour::GetHitParams() const {
    return HitParams(GetRandomPlayerHitPoint(), engine::math::Up, transform()->position(),
                     engine::Vector3(0.0f), engine::math::Identity, Data().AoeDamage(), nullptr, nullptr,
                     nullptr, DamageType::Explosion, true, false);
}

engine::Vector3 MechaCombatBehaviour::GetRandomPlayerHitPoint() {
    return BossCombatSystem::GetRandomPlayerHitPoint();
}

void MechaCombatBehaviour::Stunned() {
    if (isStunned) return;
    isStunned = true;
    StopSequentialAttack();
    if (stunRoutine) StopSequence(stunRoutine);
    stunRoutine = StartSequence(StunSequence());
}

engine::Sequence MechaCombatBehaviour::StunSequence() {
    StartSequence(RotateToRotation(defaultBodyRotation, RESTORE_TURN_SECONDS));
    if (engine::Animator* anim = AnimatorOf(bossVehicle.get())) {
        anim->SetBool(AnimHash::STUNNED, true);
        anim->SetTrigger(AnimHash::STUN);
    }
    co_yield engine::WaitForSeconds(Data().StunDuration());
    if (engine::Animator* anim = AnimatorOf(bossVehicle.get())) {
        anim->SetBool(AnimHash::RESTORING, true);
        anim->SetBool(AnimHash::STUNNED, false);
    }
    co_yield engine::WaitForSeconds(RESTORE_SECONDS);
    if (engine::Animator* anim = AnimatorOf(bossVehicle.get())) anim->SetBool(AnimHash::RESTORING, false);
    isStunned = false;
    if (BossMechaVehicle* mecha = bossVehicle.get()) mecha->ActionComplete();
}

void MechaCombatBehaviour::StopSequentialAttack() {
    if (sequentialAttackRoutine) StopSequence(sequentialAttackRoutine);
    if (engine::Animator* anim = AnimatorOf(bossVehicle.get())) anim->SetBool(AnimHash::SHOOTING, false);
}

void MechaCombatBehaviour::StopRain() {
    if (bulletRainRoutine) StopSequence(bulletRainRoutine);
    if (dangerCheckRoutine) StopSequence(dangerCheckRoutine);
    spin_.Kill();
    if (bulletRainZone) bulletRainZone->SetActive(false);
    if (engine::ParticleSystem* rain = bulletRainParticle.get()) rain->Stop();
    if (MechaSound* sound = mechaSound.get()) sound->BulletRain(false);
    EventManager::Fight().OnBossDanger.Invoke(false);
}

void MechaCombatBehaviour::OnDeath() {
    if (stunRoutine) StopSequence(stunRoutine);
    // A dead mecha's beams and rain would go on hurting the player, and the rain's stun would
    // later report an action to a dead mecha.
    StopSequentialAttack();
    StopRain();
    if (const BossMechaVehicle* mecha = bossVehicle.get()) {
        for (MechaArm* arm : {mecha->RightArm(), mecha->LeftArm()}) {
            if (arm) arm->StopShooting();
        }
    }
    if (MechaSound* sound = mechaSound.get()) sound->MechaShootFadeOut();
}

engine::Sequence MechaCombatBehaviour::RotateToAttackPoint(engine::Vector3 attackPos) {
    engine::Transform* body = mechaBody.get();
    if (!body) co_return;
    const engine::Vector3 position = body->position();
    const engine::Quaternion end = engine::math::LookRotation(
        engine::math::Normalize(position - VectorExt::SetY(attackPos, position.y)), engine::math::Up);
    engine::Sequence turn = RotateToRotation(end, TURN_SECONDS);
    co_yield std::move(turn);
}

engine::Sequence MechaCombatBehaviour::RotateToRotation(engine::Quaternion endRotation, float time) {
    if (!mechaBody) co_return;
    const engine::Quaternion start = mechaBody->rotation();
    for (float elapsed = 0.0f; elapsed < time;) {
        elapsed += engine::Time::deltaTime();
        if (engine::Transform* body = mechaBody.get())
            body->SetRotation(engine::math::Lerp(start, endRotation, elapsed / time));
        co_yield nullptr;
    }
}

void MechaCombatBehaviour::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("bossVehicle", bossVehicle);
    f("mechaBody", mechaBody);
    f("patternAttackArea", patternAttackArea);
    f("bulletRainZone", bulletRainZone);
    f("mechaSound", mechaSound);
    f("bulletRainParticle", bulletRainParticle);
    f("combatData", combatData);
}

}  // namespace game
