#pragma once
// A humanoid skin: a skin bound to its rig, which it sets up; its points come from the rig's
// bones, and its weapons dissolve with the body.
#include "engine/core/object.hpp"
#include "game/pawns/graphics/pawn_skin.hpp"

namespace game {

class PawnRig;

class HumanoidSkin : public PawnSkin {
  public:
    static constexpr float CENTER_LOOK_AT_HEIGHT = 1.59f;  // times the pawn record's scale

    engine::Ref<PawnRig> rig;

    void Setup(Pawn* owner) override;
    // The held gear takes the body's material first, so that it dissolves with it.
    engine::Sequence DissolveSequence() override;
    engine::Vector3 GetCenterLookAtPoint() const override;
    engine::Vector3 GetDynamicLookAtPoint() const override;
    engine::Vector3 GetEyePoint() const override;
    // The head by the weapon's headshot chance, else a random shot target bone, at its
    // world centre.
    ShotAttackPoint GetShotAttackPoint(const WeaponData* weaponData) const override;
    PawnBone* GetDefaultShotAttackBone() const override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
