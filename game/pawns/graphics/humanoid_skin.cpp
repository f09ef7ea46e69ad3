#include "game/pawns/graphics/humanoid_skin.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/transform.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool kRegistered = engine::ComponentTypes::Register<HumanoidSkin>("HumanoidSkin");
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

void HumanoidSkin::Describe(engine::Fields& f) {
    PawnSkin::Describe(f);
    f("rig", rig);
}

}  // namespace game
