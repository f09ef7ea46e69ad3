#include "game/pawns/health/pawn_bone.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/transform.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_bodypart_hitbox.hpp"
#include "game/pawns/props/armor_piece.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_BONE_REGISTERED = engine::ComponentTypes::Register<PawnBone>("PawnBone");
}

void PawnBone::Awake() {
    hasRigidbody = static_cast<bool>(rigidbody);
}

void PawnBone::Reset() {
    rig = GetComponentInParent<PawnRig>(true);
    rigidbody = GetComponent<engine::Rigidbody>();
    collider = GetComponent<engine::Collider>();
    hitbox = GetComponentInChildren<PawnBodypartHitbox>(true);
}

engine::Vector3 PawnBone::WorldCenter() const {
    return rigidbody ? rigidbody->worldCenterOfMass() : transform()->position();
}

ArmorPiece* PawnBone::SetArmor(ArmorData* armorData) {
    if (armorInstance) engine::Destroy(armorInstance->gameObject());
    armorInstance = nullptr;
    if (!armorData || !armorData->prefab) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(armorData->prefab.get(), transform()->position(),
                                                    transform()->rotation(), transform());
    ArmorPiece* piece = copy ? copy->GetComponent<ArmorPiece>() : nullptr;
    armorInstance = piece;
    if (piece) piece->Setup(this, armorData);
    return piece;
}

void PawnBone::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("type", type);
    f("rig", rig);
    f("rigidbody", rigidbody);
    f("collider", collider);
    f("hitbox", hitbox);
}

}  // namespace game
