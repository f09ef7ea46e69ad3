#pragma once
// A turret's model: its animator, the head that turns and fires with its bone, its
// renderers, the built-in gun with its record, the hit particles and the hit flasher. Every
// look-at and eye point of the turret is its head.
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/pawns/graphics/pawn_skin.hpp"

namespace game {

class EquippedRangedWeapon;
class HitFlasher;
class PawnEffects;

class TurretSkin : public PawnSkin {
  public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> head;
    engine::Ref<PawnBone> headBone;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    engine::AssetRef<WeaponData> weaponData;  // the built-in gun's record
    engine::Ref<EquippedRangedWeapon> equippedWeapon;
    engine::Ref<PawnEffects> effects;
    engine::Ref<HitFlasher> hitFlasher;

    // The hit flasher, the built-in gun for the turret, then the skin's material.
    void Setup(Pawn* owner) override;
    engine::Vector3 GetCenterLookAtPoint() const override;
    engine::Vector3 GetDynamicLookAtPoint() const override;
    engine::Vector3 GetEyePoint() const override;
    ShotAttackPoint GetShotAttackPoint(const WeaponData* weapon) const override;
    PawnBone* GetDefaultShotAttackBone() const override;

    void Describe(engine::Fields& f) override;

  private:
    engine::Vector3 HeadPosition() const;
};

}  // namespace game
