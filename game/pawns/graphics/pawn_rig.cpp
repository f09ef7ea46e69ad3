#include "game/pawns/graphics/pawn_rig.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool kRegistered = engine::ComponentTypes::Register<PawnRig>("PawnRig");
}  // namespace

void PawnRig::Bones::Describe(engine::Fields& f) {
    f("leftHandSocket", leftHandSocket);
    f("rightHandSocket", rightHandSocket);
    f("cameraLookAtTarget", cameraLookAtTarget);
    f("hips", hips);
    f("chest", chest);
    f("head", head);
    f("spine", spine);
    f("leftArm", leftArm);
    f("rightArm", rightArm);
}

void PawnRig::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("eyePointHolder", eyePointHolder);
    f("bones", bones);
}

}  // namespace game
