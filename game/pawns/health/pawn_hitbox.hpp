#pragma once
// A collider of a skin tagged with a body location and a damage multiplier: a hit on it
// becomes damage to the pawn that owns its group; a projectile's hit on a pawn other than
// the player is told as a shot hit.
#include "engine/core/object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/scene/component.hpp"
#include "game/pawns/health/damage_location_type.hpp"
#include "game/pawns/health/i_hitable.hpp"

namespace game {

class PawnHitboxGroup;

class PawnHitbox : public engine::Component, public IHitable {
  public:
    engine::Ref<PawnHitboxGroup> group;
    engine::Ref<engine::Collider> collider;
    DamageLocationType type = DamageLocationType::Generic;
    float damageMultiplier = 1.0f;

    // Fills group and collider from the parents and the object.
    virtual void Reset();
    void Hit(HitParams hitParams) override;
    virtual void HitFeedback() {}
    // Multiplies the damage, hands it to the owner's health with this location, then tells
    // a projectile's hit on any pawn but the player as a shot hit.
    void TakeHit(HitParams hit);

    void Describe(engine::Fields& f) override;
};

}  // namespace game
