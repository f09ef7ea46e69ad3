#include "game/pawns/graphics/humanoid_skin.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/fields.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool kRegistered = engine::ComponentTypes::Register<HumanoidSkin>("HumanoidSkin");
}  // namespace

void HumanoidSkin::Describe(engine::Fields& f) {
    PawnSkin::Describe(f);
    f("rig", rig);
}

// Without the rig's point the skin's own position stands in.
engine::Vector3 HumanoidSkin::GetDynamicLookAtPoint() const {
    PawnRig* skeleton = rig.get();
    engine::Transform* bone = skeleton ? skeleton->bones.cameraLookAtTarget.get() : nullptr;
    return bone ? bone->position() : PawnSkin::GetDynamicLookAtPoint();
}

engine::Vector3 HumanoidSkin::GetEyePoint() const {
    PawnRig* skeleton = rig.get();
    engine::Transform* eyes = skeleton ? skeleton->eyePointHolder.get() : nullptr;
    return eyes ? eyes->position() : PawnSkin::GetEyePoint();
}

}  // namespace game
