#include "game/pawns/graphics/humanoid_skin.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_bone.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool HUMANOID_SKIN_REGISTERED =
    engine::ComponentTypes::Register<HumanoidSkin>("HumanoidSkin");
}

void HumanoidSkin::Setup(Pawn* owner) {
    PawnSkin::Setup(owner);
    if (!rig) return;
    SetSkinMaterial(rig->renderers);
    rig->Setup(this);
}

// Without the rig's look-at bone the skin's own position stands in.
engine::Vector3 HumanoidSkin::GetDynamicLookAtPoint() const {
    engine::Transform* bone = rig ? rig->bones.cameraLookAtTarget.get() : nullptr;
    return bone ? bone->position() : PawnSkin::GetDynamicLookAtPoint();
}

engine::Vector3 HumanoidSkin::GetEyePoint() const {
    return rig && rig->eyePointHolder ? rig->eyePointHolder->position() : PawnSkin::GetEyePoint();
}

ShotAttackPoint HumanoidSkin::GetShotAttackPoint(const WeaponData* weaponData) const {
    if (!rig) return PawnSkin::GetShotAttackPoint(weaponData);
    const float headshotChance = weaponData ? weaponData->stats.HeadshotChance() : 0.0f;
    PawnBone* bone = nullptr;
    if (headshotChance > 0.0f && engine::Random::value() <= headshotChance) {
        bone = rig->headBone.get();
    } else if (!rig->shotTargetBones.empty()) {
        bone = rig->shotTargetBones[engine::Random::Range(0, static_cast<int>(rig->shotTargetBones.size()))]
                   .get();
    }
    if (!bone) return PawnSkin::GetShotAttackPoint(weaponData);
    return {bone->WorldCenter(), bone};
}

PawnBone* HumanoidSkin::GetDefaultShotAttackBone() const {
    return rig ? rig->defaultShotTargetBone.get() : nullptr;
}

void HumanoidSkin::Describe(engine::Fields& f) {
    PawnSkin::Describe(f);
    f("rig", rig);
}

}  // namespace game
