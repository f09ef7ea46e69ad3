#include "game/combat/projectiles/projectile.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "game/combat/gear/equipped_ranged_weapon.hpp"
#include "game/combat/projectiles/projectile_manager.hpp"
#include "game/combat/vehicles/vehicle.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/trash.hpp"
#include "game/pawns/health/fight_facts.hpp"
#include "game/pawns/health/i_hitable.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/health/pawn_hitbox.hpp"
#include "game/pawns/health/pawn_hitbox_group.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/props/surface.hpp"
#include "game/presentation/audio/sound.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/presentation/effects/effects.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PROJECTILE_REGISTERED =
    engine::ComponentTypes::Register<Projectile>("Projectile");
}

void Projectile::Setup(ProjectileData* projectileRecord, Pawn* shooter, EquippedRangedWeapon* firedBy,
                       float damageMultiplier) {
    owner = shooter;
    // A rider's shots never strike the vehicle it rides.
    const PawnPhysics* physics = shooter ? shooter->physics.get() : nullptr;
    if (const Vehicle* ridden =
            physics && physics->vehicleMounted ? physics->currentVehicle.get() : nullptr) {
        for (const auto& collider : ridden->normalContentColliders) IgnoreCollider(collider.get());
    }
    weapon = firedBy;
    projectileData = projectileRecord;
    const PawnType ownerType = shooter ? shooter->type : PawnType::Enemy;
    if (projectileRecord) data = projectileRecord->GetValues(ownerType);
    damage = data.GetRandomDamage(ownerType) * damageMultiplier;
    startPosition = transform()->position();
    graphicsPosition = startPosition;
    if (ProjectileManager::I) ProjectileManager::I->AddProjectile(this);
    EventManager::Fight().OnShotMade.Invoke(ShotFact{shooter});
    if (randomizeRoll && graphicsContent) {
        graphicsContent->SetLocalRotation(
            engine::math::Euler(0.0f, 0.0f, engine::Random::Range(0.0f, 360.0f)));
    }
}

void Projectile::Kill() {
    if (killed) return;
    killed = true;
    onKillEvent();
    if (ProjectileManager::I) ProjectileManager::I->RemoveProjectile(this);
    Trash::Add(gameObject(), true);
}

void Projectile::Kill(engine::Vector3, engine::Vector3) {
    if (!killed) Kill();
}

void Projectile::IgnoreCollider(engine::Collider* collider) {
    ignoredColliders.emplace_back(collider);
}

void Projectile::IgnorePawn(PawnHealth* health) {
    if (!health || !health->hitboxGroup) return;
    for (const engine::Ref<PawnHitbox>& hitbox : health->hitboxGroup->hitboxes) {
        if (hitbox && hitbox->collider) IgnoreCollider(hitbox->collider.get());
    }
}

void Projectile::HitPawn(Pawn*, engine::Vector3, engine::Vector3) {
    Kill();
}

bool Projectile::IsIgnored(const engine::Collider* collider) const {
    return std::any_of(ignoredColliders.begin(), ignoredColliders.end(),
                       [collider](const engine::Ref<engine::Collider>& c) { return c.get() == collider; });
}

std::vector<IHitable*> Projectile::CollisionHit(engine::Collider* collider, engine::Vector3 point,
                                                engine::Vector3 normal, engine::Vector3 force) {
    if (!collider || IsIgnored(collider)) return {};
    std::vector<IHitable*> targets = IHitable::Of(*collider);
    if (targets.empty()) {
        if (!killed) Kill();
        return targets;
    }
    HitParams hit(point, normal, startPosition, force, engine::math::Identity, damage, owner,
                  engine::Ref<Projectile>(this), engine::Ref<EquippedWeapon>(weapon.get()),
                  DamageType::Projectile, projectileData && projectileData->ragdollInstantly,
                  leaveBullethole);
    hit.projectileData = projectileData;
    bool fliesOn = false;
    for (IHitable* target : targets) {
        target->Hit(hit);
        if (auto* surface = dynamic_cast<Surface*>(target)) {
            if (!surface->destroyProjectiles) {
                IgnoreCollider(collider);
                fliesOn = true;
            }
            if (surface->doRicochets && hasRicochetSound) RicochetSound();
        } else if (dynamic_cast<PawnHitbox*>(target) && projectileData &&
                   projectileData->penetrateThroughPawns) {
            IgnoreCollider(collider);
            fliesOn = true;
        }
    }
    if (fliesOn) return targets;
    HitEffect(point, normal);
    Kill();
    return targets;
}

void Projectile::RicochetSound() const {
    SoundManager* hub = SoundManager::I;
    if (!hub || !SoundManager::WithinEarshot(transform()->position(), RICOCHET_SOUND_DISTANCE)) return;
    if (!hub->ricochetCooldown.Allows()) return;
    Sound::PlaySound(hub->worldSounds.ricochetBase.get(), gameObject(), true);
    hub->ricochetCooldown.Restart();
}

void Projectile::HitEffect(const engine::Vector3& point, const engine::Vector3& normal) const {
    if (!hitEffectPrefab.enabled || !hitEffectPrefab.value) return;
    engine::Transform* holder = Effects::I ? Effects::I->transform() : nullptr;
    engine::Instantiate(hitEffectPrefab.value.get(), point + normal * hitEffectOffset,
                        engine::math::FromToRotation(engine::Vector3(0, 0, 1), normal), holder);
    Sound::PlaySound(projectileExplosionSound.get(), point, true);
}

void Projectile::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("lifetime", lifetime);
    f("maxTravelDistance", maxTravelDistance);
    f("hitEffectPrefab", hitEffectPrefab);
    f("hitEffectOffset", hitEffectOffset);
    f("graphicsContent", graphicsContent);
    f("randomizeRoll", randomizeRoll);
    f("leaveBullethole", leaveBullethole);
    f("hasRicochetSound", hasRicochetSound);
    f("projectileExplosionSound", projectileExplosionSound);
}

}  // namespace game
