#pragma once
// A humanoid skin: a skin bound to its rig, which it sets up and whose eye point it gives.
#include "engine/core/object.hpp"
#include "game/pawns/graphics/pawn_skin.hpp"

namespace game {

class PawnRig;

class HumanoidSkin : public PawnSkin {
  public:
    engine::Ref<PawnRig> rig;

    void Setup(Pawn* owner) override;
    engine::Vector3 GetEyePoint() const override;
    engine::Vector3 GetDynamicLookAtPoint() const override;
    // The head by the weapon's headshot chance, else a random shot target bone, at its
    // world centre.
    ShotAttackPoint GetShotAttackPoint(const WeaponData* weaponData) const override;
    PawnBone* GetDefaultShotAttackBone() const override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
