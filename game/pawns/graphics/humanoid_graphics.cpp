#include "game/pawns/graphics/humanoid_graphics.hpp"

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/reflect/fields.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/physics/humanoid_body.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool HUMANOID_GRAPHICS_REGISTERED =
    engine::ComponentTypes::Register<HumanoidGraphics>("HumanoidGraphics");

engine::Animator* AnimatorOf(const HumanoidSkin* skin) {
    return skin && skin->rig ? skin->rig->anim.get() : nullptr;
}
}  // namespace

void HumanoidGraphics::Setup(Pawn* owner) {
    PawnGraphics::Setup(owner);
    body = GetComponent<HumanoidBody>();
    physics = GetComponent<PawnPhysics>();
    rotator = GetComponent<PawnRotator>();
}

void HumanoidGraphics::GenerateSkin(PawnSkinData* data, engine::Transform* holder) {
    PawnGraphics::GenerateSkin(data, holder);
    skin = dynamic_cast<HumanoidSkin*>(skinInstance.get());
    skinData = dynamic_cast<HumanoidSkinData*>(data);
    if (pawn && pawn->type != PawnType::Player) {
        if (engine::Animator* anim = AnimatorOf(skin.get())) {
            anim->SetInteger(AnimHash::IDLE_ID, engine::Random::Range(0, IDLE_VARIANTS));
        }
    }
}

void HumanoidGraphics::ClearSkin() {
    PawnGraphics::ClearSkin();
    skinData = nullptr;
}

void HumanoidGraphics::ToggleGround(bool grounded) {
    engine::Animator* anim = AnimatorOf(skin.get());
    if (!anim) return;
    anim->SetBool(AnimHash::GROUNDED, grounded);
    if (pawn && pawn->type == PawnType::Enemy) {
        anim->SetInteger(AnimHash::IDLE_ID, engine::Random::Range(0, IDLE_VARIANTS));
    }
}

void HumanoidGraphics::Describe(engine::Fields& f) {
    PawnGraphics::Describe(f);
    f("updateIKSolvers", updateIKSolvers);
}

}  // namespace game
