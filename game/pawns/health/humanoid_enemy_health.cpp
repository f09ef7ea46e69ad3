#include "game/pawns/health/humanoid_enemy_health.hpp"

#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/projectile_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/utilities/coroutine_ext.hpp"
#include "game/pawns/face/pawn_face_controller.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_ik_group.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_bone.hpp"
#include "game/pawns/hit_particles/pawn_effects.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/overhead_panel/pawn_ui.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/presentation/audio/sound.hpp"
#include "game/presentation/audio/sound_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool HUMANOID_ENEMY_HEALTH_REGISTERED =
    engine::ComponentTypes::Register<HumanoidEnemyHealth>("HumanoidEnemyHealth");

// The push of a ragdoll that goes limp at once: the hit's force, or along the shot for a
// projectile whose values for this pawn push the ragdoll back.
engine::Vector3 RagdollPush(const HitParams& hit, PawnType victim) {
    if (const ProjectileData* record = hit.projectileData.get()) {
        const auto& pushBack = record->GetValues(victim).ragdollPushBack;
        if (pushBack.enabled) return engine::math::Normalize(hit.point - hit.origin) * pushBack.value;
    }
    return hit.force;
}

// Runs on the game manager's runner, so it goes on after the pawn is disabled; it ends
// when the health is gone.
engine::Sequence DeathSequence(engine::Ref<HumanoidEnemyHealth> health, HitParams hit) {
    HumanoidEnemyHealth* self = health.get();
    if (!self) co_return;
    PawnRig* rig = self->Rig();
    std::vector<engine::Ref<engine::Rigidbody>> bodies;
    if (rig) bodies = rig->rigidbodies;
    if (hit.type != DamageType::Explosion && !hit.ragdollInstantly) {
        co_yield engine::WaitForSeconds(HumanoidEnemyHealth::RAGDOLL_DELAY);
        std::vector<engine::Vector3> before;
        for (const auto& body : bodies) before.push_back(body ? body->position() : engine::Vector3(0.0f));
        co_yield CoroutineExt::WaitForFixedUpdate;
        self = health.get();
        if (!self) co_return;
        self->GoLimp();
        const float step = engine::Time::fixedDeltaTime();
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (bodies[i]) bodies[i]->SetVelocity((bodies[i]->position() - before[i]) / step);
        }
    } else {
        const Pawn* victim = self->pawn.get();
        self->GoLimp(RagdollPush(hit, victim ? victim->type : PawnType::Enemy));
    }
    rig = self->Rig();
    PawnBone* chestBone = rig ? rig->GetPawnBoneByType(BoneType::Chest) : nullptr;
    engine::Ref<engine::Rigidbody> chest = chestBone ? chestBone->rigidbody : nullptr;
    const float start = engine::Time::time();
    const float dissolveTime = start + HumanoidEnemyHealth::DISSOLVE_AFTER;
    const float restCheck = start + HumanoidEnemyHealth::REST_CHECK_AFTER;
    float rest = 0.0f;
    while (engine::Time::time() < dissolveTime) {
        co_yield nullptr;
        if (engine::Time::time() <= restCheck) continue;
        engine::Rigidbody* watched = chest.get();
        const float speed = watched ? engine::math::Magnitude(watched->velocity()) : 0.0f;
        rest = speed < HumanoidEnemyHealth::REST_SPEED ? rest + engine::Time::deltaTime() : 0.0f;
        if (rest > HumanoidEnemyHealth::REST_DURATION) break;
    }
    self = health.get();
    if (!self) co_return;
    HumanoidGraphics* graphics = self->graphics.get();
    if (graphics && graphics->skin) co_yield graphics->skin->DissolveSequence();
    self = health.get();
    if (self && self->pawn) self->pawn->gameObject()->SetActive(false);
}
}  // namespace

void HumanoidEnemyHealth::Setup(Pawn* owner) {
    enemy = owner;
    HumanoidHealth::Setup(owner);
    if (PawnUI* ui = UI()) ui->SetupHealthBar(owner);
}

PawnRig* HumanoidEnemyHealth::Rig() const {
    return graphics && graphics->skin ? graphics->skin->rig.get() : nullptr;
}

PawnFaceController* HumanoidEnemyHealth::Face() const {
    PawnRig* rig = Rig();
    return rig ? rig->face.get() : nullptr;
}

// The panel moves to each new skin, so it is looked for below the pawn.
PawnUI* HumanoidEnemyHealth::UI() const {
    return pawn ? pawn->GetComponentInChildren<PawnUI>(true) : nullptr;
}

void HumanoidEnemyHealth::DamageFeedback(HitParams hit, DamageLocationType locationType) {
    int damageId = 0;
    int damageTypeId = 1;
    float stunFactor = BODY_STUN_FACTOR;
    switch (locationType) {
        case DamageLocationType::Legs:
            damageId = engine::Random::Range(0, 2);
            damageTypeId = 0;
            stunFactor = LEGS_STUN_FACTOR;
            break;
        case DamageLocationType::Head:
            damageId = engine::Random::Range(0, 3);
            damageTypeId = 2;
            stunFactor = HEAD_STUN_FACTOR;
            break;
        default:
            damageId = engine::Random::Range(0, 3);
            break;
    }
    // A killing headshot shows its own particles, if any, instead of the basic one.
    const bool killingHeadshot = locationType == DamageLocationType::Head && !isAlive;
    if (killingHeadshot) HeadshotFeedback(hit);

    const HealthData record = data.value_or(HealthData{});
    const float stunTime = record.stunLockDuration * stunFactor;
    PawnCombatSystem* combat = pawn ? pawn->combat.get() : nullptr;
    const ShieldData* shield =
        pawn && pawn->inventory ? pawn->inventory->HeldGearData<ShieldData>() : nullptr;
    if (record.canStunLock && !(combat && combat->attacking) && !(shield && shield->preventStunLock)) {
        if (combat) combat->InterruptMeleeAttack();
        PawnRig* rig = Rig();
        if (engine::Animator* anim = rig ? rig->anim.get() : nullptr) {
            anim->SetInteger(AnimHash::TAKE_DAMAGE_ID, damageId);
            anim->SetInteger(AnimHash::TAKE_DAMAGE_TYPE_ID, damageTypeId);
            anim->SetTrigger(AnimHash::TAKE_DAMAGE);
        }
        if (pawn && pawn->physics) pawn->physics->locker.Lock(stunTime);
        CoroutineExt::Restart(damageSequence_, this, DamageSequence(stunTime));
    }
    ShowPain();
    PawnRig* rig = Rig();
    if (!killingHeadshot && rig && rig->effects) {
        rig->effects->SpawnEffect(PawnEffectType::Basic, hit.point, hit.normal,
                                  hit.type == DamageType::Projectile);
    }
    PlayMeleeHitSound(hit);
}

void HumanoidEnemyHealth::ShowPain() {
    if (!isAlive) {
        // The dead face stays: a pain sequence still running would bring the fear back.
        CoroutineExt::Stop(painSequence_, this);
        if (PawnFaceController* face = Face()) face->SetEmotion(EmotionType::Dead);
    } else if (healthPercentage > PAIN_THERESHOLD) {
        if (PawnFaceController* face = Face()) face->SetEmotion(EmotionType::Pain, PAIN_FACE_DURATION);
    } else {
        CoroutineExt::Restart(painSequence_, this, PainSequence());
    }
}

engine::Sequence HumanoidEnemyHealth::PainSequence() {
    PawnFaceController* face = Face();
    if (!face) co_return;
    co_yield face->SetEmotion(EmotionType::Pain, PAIN_SEQUENCE_FACE_DURATION);
    face = Face();
    if (face) face->SetEmotion(EmotionType::Fear, PAIN_SEQUENCE_FACE_DURATION);
}

// The struck weapon's own hit sound, else the shared one, near the camera.
void HumanoidEnemyHealth::PlayMeleeHitSound(const HitParams& hit) const {
    const MeleeWeaponData* melee = hit.MeleeWeaponRecord();
    const SoundManager* sounds = SoundManager::I;
    const Pawn* owner = pawn.get();
    if (!melee || !sounds || !owner || Save::settingsData().soundMuted) return;
    if (!SoundManager::WithinEarshot(owner->gameObject(), MELEE_HIT_EARSHOT)) return;
    const SoundData* sound =
        melee->meleeHitSound ? melee->meleeHitSound.get() : sounds->sounds.enemyTakeDamage.get();
    Sound::PlaySound(sound, owner->gameObject(), true);
}

engine::Sequence HumanoidEnemyHealth::DamageSequence(float stunTime) {
    PawnRig* rig = Rig();
    if (rig && rig->ikGroup) rig->ikGroup->ToggleBodyIK(false, 0.0f);
    co_yield engine::WaitForSeconds(IK_RESTORE_DELAY * stunTime);
    // A stun of the killing hit ends here: the body is a ragdoll by now.
    if (!isAlive) co_return;
    rig = Rig();
    if (rig && rig->ikGroup) co_yield rig->ikGroup->ToggleBodyIK(true, IK_RESTORE_BLEND * stunTime);
}

void HumanoidEnemyHealth::HeadshotFeedback(const HitParams& hit) {
    const ProjectileData* record = hit.projectileData.get();
    if (!record || !record->canDecapitate) return;
    PawnRig* rig = Rig();
    if (!rig) return;
    if (engine::Transform* eyes = rig->eyePointHolder.get(); eyes && rig->effects) {
        rig->effects->SpawnEffect(PawnEffectType::Headshot, eyes->position(), eyes->forward(),
                                  hit.type == DamageType::Projectile);
    }
    if (rig->headBone) rig->headBone->transform()->SetLocalScale(engine::Vector3(0.0f));
}

void HumanoidEnemyHealth::DeathFeedback(HitParams hit) {
    if (PawnUI* ui = UI()) ui->ShowSplash(deathType);
    if (graphics && graphics->skin) graphics->skin->Death();
    engine::Component* runner = GameManager::I ? static_cast<engine::Component*>(GameManager::I) : this;
    runner->StartSequence(DeathSequence(this, hit), runner);
    HumanoidHealth::DeathFeedback(std::move(hit));
}

}  // namespace game
