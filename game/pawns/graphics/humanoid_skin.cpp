#include "game/pawns/graphics/humanoid_skin.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/pawns/fighting/i_held_gear.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_bone.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool HUMANOID_SKIN_REGISTERED =
    engine::ComponentTypes::Register<HumanoidSkin>("HumanoidSkin");

void ShareMaterial(const PawnInventory::EquippedGearData& hand,
                   const std::shared_ptr<engine::Material>& material) {
    if (!hand.equippedInstance) return;
    for (engine::Renderer* renderer :
         hand.equippedInstance->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        renderer->SetSharedMaterial(material);
    }
}
}  // namespace

void HumanoidSkin::Setup(Pawn* owner) {
    PawnSkin::Setup(owner);
    if (!rig) return;
    SetSkinMaterial(rig->renderers);
    rig->Setup(this);
}

engine::Sequence HumanoidSkin::DissolveSequence() {
    Pawn* owner = pawn.get();
    PawnInventory* inventory = owner ? owner->inventory.get() : nullptr;
    if (inventory && materialInstance) {
        ShareMaterial(inventory->rightHandGear, materialInstance);
        ShareMaterial(inventory->leftHandGear, materialInstance);
    }
    co_yield PawnSkin::DissolveSequence();
}

engine::Vector3 HumanoidSkin::GetCenterLookAtPoint() const {
    const float scale = pawn && pawn->data ? pawn->data->scale : 1.0f;
    return transform()->position() + engine::Vector3(0.0f, CENTER_LOOK_AT_HEIGHT * scale, 0.0f);
}

engine::Vector3 HumanoidSkin::GetDynamicLookAtPoint() const {
    return rig && rig->bones.cameraLookAtTarget ? rig->bones.cameraLookAtTarget->position()
                                                : PawnSkin::GetDynamicLookAtPoint();
}

engine::Vector3 HumanoidSkin::GetEyePoint() const {
    return rig && rig->eyePointHolder ? rig->eyePointHolder->position() : PawnSkin::GetEyePoint();
}

ShotAttackPoint HumanoidSkin::GetShotAttackPoint(const WeaponData* weaponData) const {
    const PawnRig* bones = rig.get();
    if (!bones) return PawnSkin::GetShotAttackPoint(weaponData);
    const float chance = weaponData ? weaponData->stats.HeadshotChance() : 0.0f;
    PawnBone* bone = nullptr;
    if (chance > 0.0f && engine::Random::Range(0.0f, 1.0f) <= chance) {
        bone = bones->headBone.get();
    } else if (const std::size_t count = bones->shotTargetBones.size(); count > 0) {
        const int pick = engine::Random::Range(0, static_cast<int>(count));
        bone = bones->shotTargetBones.at(static_cast<std::size_t>(pick)).get();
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
