#include "game/combat/turrets/turret_skin.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/combat/gear/equipped_ranged_weapon.hpp"
#include "game/pawns/health/pawn_bone.hpp"
#include "game/pawns/hit_particles/pawn_effects.hpp"
#include "game/presentation/effects/hit_flasher.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool TURRET_SKIN_REGISTERED =
    engine::ComponentTypes::Register<TurretSkin>("TurretSkin");
}

void TurretSkin::Setup(Pawn* owner) {
    PawnSkin::Setup(owner);
    if (HitFlasher* flasher = hitFlasher.get()) flasher->Setup();
    if (weaponData && equippedWeapon) equippedWeapon->Setup(owner, weaponData.get());
    SetSkinMaterial(renderers);
}

engine::Vector3 TurretSkin::HeadPosition() const {
    return head ? head->position() : transform()->position();
}

engine::Vector3 TurretSkin::GetCenterLookAtPoint() const {
    return HeadPosition();
}

engine::Vector3 TurretSkin::GetDynamicLookAtPoint() const {
    return HeadPosition();
}

engine::Vector3 TurretSkin::GetEyePoint() const {
    return HeadPosition();
}

ShotAttackPoint TurretSkin::GetShotAttackPoint(const WeaponData*) const {
    return {HeadPosition(), headBone.get()};
}

PawnBone* TurretSkin::GetDefaultShotAttackBone() const {
    return headBone.get();
}

void TurretSkin::Describe(engine::Fields& f) {
    PawnSkin::Describe(f);
    f("anim", anim);
    f("head", head);
    f("headBone", headBone);
    f("renderers", renderers);
    f("weaponData", weaponData);
    f("equippedWeapon", equippedWeapon);
    f("effects", effects);
    f("hitFlasher", hitFlasher);
}

}  // namespace game
