#include "game/combat/gear/equipped_ranged_weapon.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "game/combat/projectiles/projectile.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/records/projectile_data.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_bone.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/presentation/effects/particle_lists.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool EQUIPPED_RANGED_WEAPON_REGISTERED =
    engine::ComponentTypes::Register<EquippedRangedWeapon>("EquippedRangedWeapon");

using FPPType = ProjectileFirePatternData::FPPType;
using SpreadType = ProjectileFireData::FireDataValues::SpreadType;

engine::Animator* RigAnimator(const Pawn* pawn) {
    auto* graphics = pawn ? dynamic_cast<HumanoidGraphics*>(pawn->graphics.get()) : nullptr;
    if (!graphics || !graphics->skin || !graphics->skin->rig) return nullptr;
    return graphics->skin->rig->anim.get();
}

float SpreadAngle(SpreadType type, float spread, float t) {
    if (type == SpreadType::Random) return engine::Random::Range(-spread, spread);
    return engine::math::Lerp(-spread, spread, t);
}
}  // namespace

void EquippedRangedWeapon::Setup(Pawn* owner, GearData* data) {
    rangedWeaponData = dynamic_cast<RangedWeaponData*>(data);
    type = CombatType::Ranged;
    EquippedWeapon::Setup(owner, data);
    if (rangedWeaponData && rangedWeaponData->shotData) {
        fireDataValues = rangedWeaponData->shotData->GetValues(owner && owner == Player::I);
    }
}

engine::SequenceHandle EquippedRangedWeapon::Shoot(engine::Vector3 targetPoint, Pawn* targetPawn,
                                                   bool safeAttack) {
    if (patternRoutine) engine::Engine::Current().routines().Stop(patternRoutine);
    patternRoutine = {};
    if (rangedWeaponData && rangedWeaponData->shotPattern) {
        patternRoutine = StartRoutine(ShootSequence(targetPoint, engine::Ref<Pawn>(targetPawn), safeAttack));
        return patternRoutine;
    }
    ExecuteShot(targetPoint, targetPawn, fireDataValues, safeAttack, true);
    return {};
}

engine::Sequence EquippedRangedWeapon::ShootSequence(engine::Vector3 targetPoint,
                                                     engine::Ref<Pawn> targetPawn, bool safeAttack) {
    engine::Ref<Pawn> owner = ownerPawn;
    engine::Ref<ProjectileFirePatternData> pattern =
        rangedWeaponData ? rangedWeaponData->shotPattern.get() : nullptr;
    if (!owner || !pattern) co_return;
    const float scale = owner->data ? owner->data->scale : 1.0f;
    const engine::Vector3 localTarget = owner->transform()->InverseTransformPoint(targetPoint) * scale;
    UseParticleSound(true);
    PlayAll(patternParticleEffects);
    for (std::size_t index = 0; pattern && index < pattern->pattern.size(); ++index) {
        const ProjectileFirePatternData::PatternPiece piece = pattern->pattern[index];
        for (int r = 0; r < piece.repeat; ++r) {
            if (!owner) co_return;
            switch (piece.type) {
                case FPPType::Fire: {
                    const engine::Vector3 point =
                        owner->transform()->position() + owner->transform()->rotation() * localTarget;
                    if (piece.fireOverrideData) {
                        ExecuteShot(point, targetPawn.get(),
                                    piece.fireOverrideData->GetValues(owner == Player::I), safeAttack, true);
                    } else {
                        ExecuteShot(point, targetPawn.get(), fireDataValues, safeAttack, true);
                    }
                    if (piece.duration > 0.0f) {
                        LockOwnerCombat(piece.duration);
                        co_yield engine::WaitForSeconds(piece.duration);
                    }
                    break;
                }
                case FPPType::Pause:
                    co_yield engine::WaitForSeconds(piece.duration);
                    break;
                case FPPType::Reload:
                    if (piece.duration > 0.0f) {
                        Reload(piece.duration);
                        LockOwnerCombat(piece.duration);
                        co_yield engine::WaitForSeconds(piece.duration);
                    }
                    break;
            }
        }
    }
    UseParticleSound(false);
    StopAll(patternParticleEffects);
}

void EquippedRangedWeapon::LockOwnerCombat(float duration) {
    if (ownerPawn && ownerPawn->combat) ownerPawn->combat->locker.Lock(duration);
}

void EquippedRangedWeapon::UnlockOwnerCombat() {
    releasesOwnerAfterReload_ = false;
    if (ownerPawn && ownerPawn->combat) ownerPawn->combat->locker.Unlock();
}

float EquippedRangedWeapon::ShootAnimationSpeed() const {
    const ProjectileFirePatternData* pattern =
        rangedWeaponData ? rangedWeaponData->shotPattern.get() : nullptr;
    if (!pattern) return 1.0f;
    for (const ProjectileFirePatternData::PatternPiece& piece : pattern->pattern) {
        if (piece.type == FPPType::Fire) return piece.duration > 0.0f ? 1.0f / piece.duration : 1.0f;
    }
    return 1.0f;
}

void EquippedRangedWeapon::PlayShotAnimations(bool executeShootAnimation) {
    Pawn* owner = ownerPawn.get();
    if (owner && owner->type == PawnType::Enemy && executeShootAnimation) {
        if (engine::Animator* anim = RigAnimator(owner)) {
            anim->SetInteger(AnimHash::ATTACK_ID, 0);
            anim->SetTrigger(AnimHash::WEAPON_ATTACK);
        }
    } else if (owner && owner == Player::I) {
        if (engine::Animator* anim = RigAnimator(owner)) anim->SetTrigger(AnimHash::SHOOT);
    }
    if (animator && executeShootAnimation) {
        if (normalizedShootingAnimation) animator->SetFloat(AnimHash::SHOOT_SPEED, ShootAnimationSpeed());
        animator->SetTrigger(AnimHash::SHOOT);
    }
}

void EquippedRangedWeapon::ExecuteShot(engine::Vector3 targetPoint, Pawn* targetPawn, bool safeShot,
                                       bool executeShootAnimation) {
    ExecuteShot(targetPoint, targetPawn, fireDataValues, safeShot, executeShootAnimation);
}

void EquippedRangedWeapon::ExecuteShot(engine::Vector3 targetPoint, Pawn* targetPawn,
                                       const FireDataValues& fireData, bool safeShot,
                                       bool executeShootAnimation) {
    PlayShotAnimations(executeShootAnimation);
    UseSound();
    Pawn* owner = ownerPawn.get();
    if (targetPawn && targetPawn->graphics && targetPawn->graphics->skinInstance) {
        PawnSkin* skin = targetPawn->graphics->skinInstance.get();
        const ShotAttackPoint shot = skin->GetShotAttackPoint(weaponData.get());
        targetPoint = shot.point;
        PawnCombatSystem* combat = owner ? owner->combat.get() : nullptr;
        if (shot.bone && combat) {
            const bool keepBone =
                !rangedWeaponData || !rangedWeaponData->crosshair.onlyAimAtChest ||
                (shot.bone->type == BoneType::Head && rangedWeaponData->crosshair.allowAimAtHead);
            PawnBone* aimed = keepBone ? shot.bone : skin->GetDefaultShotAttackBone();
            combat->targetBone = engine::Ref<PawnBone>(aimed);
        }
    }
    const engine::Vector3 muzzle = projectilePoint ? projectilePoint->position() : transform()->position();
    const engine::Quaternion baseRotation = engine::math::LookRotation(targetPoint - muzzle);
    const int count = fireData.count.min == 1 && fireData.count.max == 1 ? 1 : fireData.count.GetRandom();
    ProjectileData* projectileRecord = rangedWeaponData ? rangedWeaponData->projectileData.get() : nullptr;
    const engine::SceneObject* projectileTemplate =
        projectileRecord ? projectileRecord->projectilePrefab.get() : nullptr;
    for (int i = 0; projectileTemplate && i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const float yaw = SpreadAngle(fireData.yawSpreadType, fireData.spreadYaw, t);
        const float pitch = SpreadAngle(fireData.pitchSpreadType, fireData.spreadPitch, t);
        float multiplier = 1.0f;
        if (safeShot) {
            multiplier = 0.0f;
        } else if (owner && owner->combat) {
            multiplier = owner->combat->GetRemoteRangedDamageMultiplier();
        }
        engine::SceneObject* copy = engine::Instantiate(projectileTemplate, muzzle,
                                                        baseRotation * engine::math::Euler(pitch, yaw, 0.0f));
        if (auto* projectile = copy ? copy->GetComponent<Projectile>() : nullptr) {
            projectile->Setup(projectileRecord, owner, this, multiplier);
        }
    }
    PlayAll(shootParticleEffects);
    if (owner && owner == Player::I) {
        if (shootShakeData && CameraSystem::I && CameraSystem::I->Shaker()) {
            CameraSystem::I->Shaker()->Shake(shootShakeData.get(), 1.0f);
        }
        if (ejectCasings) EjectCasings();
    }
}

void EquippedRangedWeapon::EjectCasings() {
    if (!casingPrefab) return;
    for (const engine::Ref<engine::Transform>& point : casingEjectionPoints) {
        if (!point) continue;
        engine::SceneObject* casing =
            engine::Instantiate(casingPrefab.get(), point->position(), engine::Random::rotation());
        if (!casing) continue;
        casing->SetActive(true);
        engine::Destroy(casing, engine::Random::Range(CASING_LIFETIME_MIN, CASING_LIFETIME_MAX));
        auto* casingBody = casing->GetComponent<engine::Rigidbody>();
        if (!casingBody) continue;
        const engine::Vector3 throwVelocity(engine::Random::Range(-0.2f, 0.2f),
                                            engine::Random::Range(1.5f, 2.0f),
                                            engine::Random::Range(-0.2f, 0.2f));
        casingBody->SetVelocity(point->rotation() * throwVelocity +
                                point->rotation() * castingVelocityOffset);
        casingBody->SetMaxAngularVelocity(CASING_MAX_ANGULAR_VELOCITY);
        engine::Vector3 spin = engine::Random::insideUnitSphere();
        spin = spin == engine::Vector3(0.0f) ? engine::Vector3(0, 1, 0) : engine::math::Normalize(spin);
        casingBody->SetAngularVelocity(spin * engine::Random::Range(8.0f, 12.0f));
        casingBody->SetInterpolate(true);
    }
}

void EquippedRangedWeapon::Reload(float delay) {
    reloadRoutine = StartRoutine(ReloadSequence(delay));
}

engine::Sequence EquippedRangedWeapon::ReloadSequence(float delay) {
    engine::Ref<engine::SceneObject> indicator = ammoIndicator;
    if (indicator) indicator->SetActive(false);
    co_yield engine::WaitForSeconds(delay);
    if (indicator) indicator->SetActive(true);
}

void EquippedRangedWeapon::AnimatorReload(float delay) {
    releasesOwnerAfterReload_ = true;
    reloadRoutine = StartRoutine(AnimatorReloadSequence(delay));
}

// The reload's routine goes with the gun (swapped out of the hands): its release must not.
void EquippedRangedWeapon::OnDestroy() {
    if (releasesOwnerAfterReload_) UnlockOwnerCombat();
}

engine::Sequence EquippedRangedWeapon::AnimatorReloadSequence(float delay) {
    if (ownerPawn && ownerPawn->inventory && ownerPawn->inventory->IsMeleeEquipped()) {
        UnlockOwnerCombat();
        co_return;
    }
    // Without a model animator the reload still takes its time before the owner may attack.
    if (animator) animator->SetTrigger(AnimHash::RELOADING);
    co_yield engine::WaitForSeconds(delay);
    UnlockOwnerCombat();
}

void EquippedRangedWeapon::Describe(engine::Fields& f) {
    EquippedWeapon::Describe(f);
    f("ammoIndicator", ammoIndicator);
    f("projectilePoint", projectilePoint);
    f("normalizedShootingAnimation", normalizedShootingAnimation);
    f("ejectCasings", ejectCasings);
    f("casingEjectionPoints", casingEjectionPoints);
    f("castingVelocityOffset", castingVelocityOffset);
    f("casingPrefab", casingPrefab);
    f("shootParticleEffects", shootParticleEffects);
    f("patternParticleEffects", patternParticleEffects);
    f("idleParticles", idleParticles);
    f("brokenParticles", brokenParticles);
    f("shootShakeData", shootShakeData);
    f("reloadSound", reloadSound);
    f("harpoonData", harpoonData);
}

}  // namespace game
