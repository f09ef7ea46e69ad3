#pragma once
// A bone of a rig: its role, its ragdoll body and collider, the hitbox under it and the
// armour piece worn on it.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/component.hpp"
#include "game/core/records/armor_data.hpp"
#include "game/core/records/bone_type.hpp"

namespace game {

class PawnRig;
class PawnBodypartHitbox;
class ArmorPiece;

class PawnBone : public engine::Component {
  public:
    BoneType type = BoneType::Hips;
    engine::Ref<PawnRig> rig;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::Collider> collider;
    engine::Ref<PawnBodypartHitbox> hitbox;
    engine::Ref<ArmorPiece> armorInstance;
    bool hasRigidbody = false;

    void Awake() override;
    // Fills rig from the parents, body and collider from the bone and hitbox from its children.
    virtual void Reset();

    // The body's world centre of mass, else the bone's position.
    engine::Vector3 WorldCenter() const;
    // Replaces the worn armour with a new piece made from the record's template on this bone.
    ArmorPiece* SetArmor(ArmorData* armorData);

    void Describe(engine::Fields& f) override;
};

}  // namespace game
