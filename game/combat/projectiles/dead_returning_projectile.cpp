#include "game/combat/projectiles/dead_returning_projectile.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "game/combat/gear/equipped_ranged_weapon.hpp"
#include "game/core/services/trash.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool DEAD_RETURNING_PROJECTILE_REGISTERED =
    engine::ComponentTypes::Register<DeadReturningProjectile>("DeadReturningProjectile");
constexpr float CAME_BACK_RELOAD_DELAY = 0.25f;
}  // namespace

void DeadReturningProjectile::DeadReturnProjectileSettings::Describe(engine::Fields& f) {
    f("flyMoveSpeed", flyMoveSpeed);
    f("flyPinnedMoveSpeed", flyPinnedMoveSpeed);
    f("flyRotateSpeed", flyRotateSpeed);
    f("destroyDistance", destroyDistance);
    f("pinnedLetGoDistance", pinnedLetGoDistance);
}

void DeadReturningProjectile::Setup(engine::Transform* goBack, Pawn* owner, EquippedRangedWeapon* weapon,
                                    engine::Rigidbody* pinned) {
    goBackTransform = goBack;
    ownerPawn = owner;
    equipedWeapon = weapon;
    pinnedRigidbody = pinned;
}

bool DeadReturningProjectile::OwnerHoldsMelee() const {
    return ownerPawn && ownerPawn->inventory && ownerPawn->inventory->IsMeleeEquipped();
}

void DeadReturningProjectile::ReleasePinned() {
    if (pinnedRigidbody && pinnedRigidbody->isKinematic()) pinnedRigidbody->SetKinematic(false);
}

void DeadReturningProjectile::UnlockOwner() {
    if (ownerPawn && ownerPawn->combat) ownerPawn->combat->locker.Unlock();
}

void DeadReturningProjectile::Update() {
    // A gun that left the hands takes no remains back: they go, and the shooter is free.
    if (OwnerHoldsMelee() || !goBackTransform || !equipedWeapon) {
        ForceCameBack();
        return;
    }
    engine::Transform* t = transform();
    const engine::Vector3 target = goBackTransform->position();
    if (engine::math::Distance(t->position(), target) <= settings.destroyDistance) {
        OnCameBack();
        return;
    }
    const float speed = pinnedRigidbody ? settings.flyPinnedMoveSpeed : settings.flyMoveSpeed;
    const float dt = engine::Time::deltaTime();
    t->SetPosition(engine::math::MoveTowards(t->position(), target, speed * dt));
    t->SetRotation(engine::math::RotateTowards(t->rotation(), goBackTransform->rotation(),
                                               settings.flyRotateSpeed * dt));
}

void DeadReturningProjectile::FixedUpdate() {
    if (!pinnedRigidbody || !goBackTransform) return;
    if (OwnerHoldsMelee()) {
        ForceCameBack();
        return;
    }
    const engine::Vector3 gun = goBackTransform->position();
    if (engine::math::Distance(pinnedRigidbody->position(), gun) > settings.pinnedLetGoDistance) {
        const engine::Vector3 towards = rb ? rb->position() : transform()->position();
        pinnedRigidbody->MovePosition(
            engine::math::MoveTowards(pinnedRigidbody->position(), towards,
                                      settings.flyPinnedMoveSpeed * engine::Time::fixedDeltaTime()));
    } else {
        pinnedRigidbody->SetKinematic(false);
        pinnedRigidbody = nullptr;
    }
}

void DeadReturningProjectile::OnCameBack() {
    ReleasePinned();
    if (equipedWeapon) {
        reloading = true;
        equipedWeapon->AnimatorReload(CAME_BACK_RELOAD_DELAY);
    }
    Trash::Add(gameObject(), true);
}

void DeadReturningProjectile::ForceCameBack() {
    UnlockOwner();
    ReleasePinned();
    Trash::Add(gameObject(), true);
}

void DeadReturningProjectile::OnDisable() {
    if (ownerPawn && !reloading) UnlockOwner();
}

void DeadReturningProjectile::Describe(engine::Fields& f) {
    DeadProjectile::Describe(f);
    f("settings", settings);
    f("rb", rb);
}

}  // namespace game
