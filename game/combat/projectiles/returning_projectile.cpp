#include "game/combat/projectiles/returning_projectile.hpp"

#include <utility>

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "game/combat/gear/equipped_ranged_weapon.hpp"
#include "game/combat/projectiles/dead_returning_projectile.hpp"
#include "game/combat/projectiles/remains_placement.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/humanoid_health.hpp"
#include "game/pawns/health/pawn_hitbox.hpp"
#include "game/pawns/health/pawn_hitbox_group.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool RETURNING_PROJECTILE_REGISTERED =
    engine::ComponentTypes::Register<ReturningProjectile>("ReturningProjectile");

PawnHealth* HealthOf(const PawnHitbox& hitbox) {
    return hitbox.group ? hitbox.group->pawnHealth.get() : nullptr;
}

// Only the player waits for its shot to come back.
bool LocksOwner(const Pawn* owner) {
    return owner && owner->type == PawnType::Player && owner->combat;
}
}  // namespace

void ReturningProjectile::Setup(ProjectileData* projectileRecord, Pawn* shooter,
                                EquippedRangedWeapon* firedBy, float damageMultiplier) {
    RayProjectile::Setup(projectileRecord, shooter, firedBy, damageMultiplier);
    rigidbody = gameObject()->GetComponent<engine::Rigidbody>();
    ownerPawn = shooter;
    equipedWeapon = firedBy;
    // Released by the remains once they are back (or by an ending without remains).
    if (LocksOwner(shooter)) {
        shooter->combat->locker.Lock();
        holdsShooterLock_ = true;
    }
    goBackTransform = firedBy ? firedBy->projectilePoint.get() : nullptr;
}

void ReturningProjectile::OnFixedUpdate() {
    // The gun left the hands (another took its place): nothing to come back to.
    if (!killed && !equipedWeapon) {
        Kill();
        return;
    }
    ArcStep(rigidbody.get(), gravity, gravityVelocity);
    if (killed) return;
    const std::optional<engine::RaycastHit> hit = Sweep();
    if (!hit || !hit->collider) return;
    for (IHitable* target : CollisionHit(hit->collider.get(), hit->point, hit->normal, StepForce())) {
        auto* hitbox = dynamic_cast<PawnHitbox*>(target);
        const PawnHealth* health = hitbox ? HealthOf(*hitbox) : nullptr;
        if (hitbox && health && health->data && health->data->impaleable && canPinPawns && !pinnedBodyRig) {
            Impale(*hitbox);
            break;
        }
    }
}

void ReturningProjectile::Impale(PawnHitbox& hitbox) {
    if (killed) return;
    PawnHealth* health = HealthOf(hitbox);
    Pawn* pawn = health ? health->pawn.get() : nullptr;
    auto* graphics = pawn ? dynamic_cast<HumanoidGraphics*>(pawn->graphics.get()) : nullptr;
    if (!graphics || !graphics->skin || !graphics->skin->rig) return;
    PawnRig* rig = graphics->skin->rig.get();
    pinnedBodyRig = rig;
    const engine::Vector3 position = transform()->position();
    if (dynamic_cast<HumanoidHealth*>(health)) {
        HitParams hit(position, engine::Vector3(0, 0, 1), position, engine::Vector3(0.0f),
                      engine::math::Identity, IMPALING_DAMAGE, ownerPawn, engine::Ref<Projectile>(this),
                      engine::Ref<EquippedWeapon>(equipedWeapon.get()), DamageType::Projectile, true, true);
        hit.projectileData = projectileData;
        hitbox.Hit(std::move(hit));
    }
    engine::Transform* chest = rig->bones.chest.get();
    pinnedBodypartBody = chest ? chest->gameObject()->GetComponent<engine::Rigidbody>() : nullptr;
    if (pinnedBodypartBody) pinnedBodypartBody->SetKinematic(true);
    MakeRemains(pinnedBodypartBody ? pinnedBodypartBody->position() : position, &hitbox);
    Kill();
}

void ReturningProjectile::Kill() {
    if (killed) return;
    Projectile::Kill();
    MakeRemains(transform()->position(), nullptr);
    if (!remainsMade_) LetGoWithoutRemains();
}

bool ReturningProjectile::MakeRemains(const engine::Vector3& point, PawnHitbox* target) {
    if (sticked) return false;
    sticked = true;
    const engine::SceneObject* remainsTemplate = hitObjectPrefab.get();
    if (!remainsTemplate || !equipedWeapon || !goBackTransform) return false;
    engine::Vector3 position = point;
    engine::Quaternion rotation = transform()->rotation();
    if (target) {
        if (!RemainsPlacement::BodyThatTakesRemains(*target)) return false;
        const std::optional<RemainsPlacement::BoneSeat> seat = RemainsPlacement::FindBoneSeat(
            point, transform()->forward(), remainsTemplate->GetComponent<DeadProjectile>());
        if (!seat) return false;
        position = seat->position;
        rotation = seat->rotation;
    }
    engine::SceneObject* copy = engine::Instantiate(remainsTemplate, position, rotation);
    auto* remains = copy ? copy->GetComponent<DeadReturningProjectile>() : nullptr;
    if (!remains) return false;
    remains->Setup(goBackTransform.get(), ownerPawn.get(), equipedWeapon.get(),
                   target ? pinnedBodypartBody.get() : nullptr);
    remainsMade_ = true;
    holdsShooterLock_ = false;  // the remains release it
    return true;
}

void ReturningProjectile::LetGoWithoutRemains() {
    if (pinnedBodypartBody && pinnedBodypartBody->isKinematic()) pinnedBodypartBody->SetKinematic(false);
    ReleaseShooter();
}

void ReturningProjectile::ReleaseShooter() {
    if (!holdsShooterLock_) return;
    holdsShooterLock_ = false;
    if (ownerPawn && ownerPawn->combat) ownerPawn->combat->locker.Unlock();
}

// A kill parks the shot disabled after its remains are made; any other way out (the trash
// cleared, the level unloaded) ends it with the shooter still waiting.
void ReturningProjectile::OnDisable() {
    if (!killed) ReleaseShooter();
}

void ReturningProjectile::Describe(engine::Fields& f) {
    RayProjectile::Describe(f);
    f("hitObjectPrefab", hitObjectPrefab);
    f("gravity", gravity);
    f("canPinPawns", canPinPawns);
}

}  // namespace game
