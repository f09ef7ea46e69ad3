#pragma once
// What a returning shot leaves: remains that fly back to the gun's muzzle, dragging an
// impaled body part until it is near the gun, and start the gun's reload when they arrive;
// the reload then releases the shooter's combat lock. A shooter who takes up a melee weapon
// calls them back at once, as does a gun that left the hands; remains that go any other way
// release the lock themselves.
#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/transform.hpp"
#include "game/combat/projectiles/dead_projectile.hpp"

namespace game {

class Pawn;
class EquippedRangedWeapon;

class DeadReturningProjectile : public DeadProjectile {
  public:
    struct DeadReturnProjectileSettings {
        float flyMoveSpeed = 40.0f;        // m/s
        float flyPinnedMoveSpeed = 20.0f;  // m/s while dragging a body
        float flyRotateSpeed = 30.0f;      // degrees/s
        float destroyDistance = 0.5f;      // m from the muzzle: back
        float pinnedLetGoDistance = 3.5f;  // m from the muzzle: the dragged body drops

        void Describe(engine::Fields& f);
    };

    DeadReturnProjectileSettings settings;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Transform> goBackTransform;
    engine::Ref<Pawn> ownerPawn;
    engine::Ref<engine::Rigidbody> pinnedRigidbody;  // the impaled pawn's chest, dragged along
    engine::Ref<EquippedRangedWeapon> equipedWeapon;
    bool reloading = false;  // came back: the gun's reload releases the lock

    virtual void Setup(engine::Transform* goBack, Pawn* owner, EquippedRangedWeapon* weapon,
                       engine::Rigidbody* pinned);
    // The return flight, each frame.
    void Update() override;
    // Dragging the pinned body, each physics step.
    void FixedUpdate() override;
    void OnDisable() override;
    // Arrived: drops a held body and hands the lock to the gun's reload.
    virtual void OnCameBack();
    // Called back early: releases the lock and drops a held body at once.
    void ForceCameBack();

    void Describe(engine::Fields& f) override;

  protected:
    bool OwnerHoldsMelee() const;
    void ReleasePinned();
    void UnlockOwner();
};

}  // namespace game
