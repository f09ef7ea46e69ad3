#include "game/pawns/graphics/pawn_ik_group.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/utilities/coroutine_ext.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_IK_GROUP_REGISTERED =
    engine::ComponentTypes::Register<PawnIKGroup>("PawnIKGroup");
}

void PawnIKGroup::ArmIKData::Describe(engine::Fields& f) {
    f("enabled", enabled);
    f("ik", ik);
}

void PawnIKGroup::Setup(PawnRig* owner) {
    rig = owner;
    bodyLook.bones.clear();
    for (const auto& bone : owner->bones.spine) bodyLook.AddBone(bone.get());
    bodyLook.transform = owner->eyePointHolder;
}

void PawnIKGroup::UpdateSolvers() {
    bodyLook.Solve();
    for (Optional<ArmIKData>* arm : {&leftArm, &rightArm}) {
        if (arm->enabled && arm->value.enabled) arm->value.ik.Solve();
    }
}

engine::SequenceHandle PawnIKGroup::ToggleBodyIK(bool toggle, float duration) {
    CoroutineExt::Stop(bodyBlend_, this);
    if (duration <= 0.0f) {
        bodyLook.positionWeight = toggle ? 1.0f : 0.0f;
        return {};
    }
    return CoroutineExt::Start(bodyBlend_, this, WeightBlend(&bodyLook, toggle, duration));
}

void PawnIKGroup::ToggleLeftArmIK(bool toggle, float duration) {
    ToggleArmIK(leftArm, leftArmBlend_, toggle, duration);
}

void PawnIKGroup::ToggleRightArmIK(bool toggle, float duration) {
    ToggleArmIK(rightArm, rightArmBlend_, toggle, duration);
}

void PawnIKGroup::ToggleBothArmIK(bool toggle, float duration) {
    ToggleLeftArmIK(toggle, duration);
    ToggleRightArmIK(toggle, duration);
}

void PawnIKGroup::ToggleArmIK(Optional<ArmIKData>& arm, engine::SequenceHandle& blend, bool toggle,
                              float duration) {
    if (!arm.enabled) return;
    CoroutineExt::Stop(blend, this);
    engine::ik::LimbSolver& solver = arm.value.ik;
    if (duration > 0.0f) {
        CoroutineExt::Start(blend, this, WeightBlend(&solver, toggle, duration));
        return;
    }
    solver.positionWeight = solver.rotationWeight = toggle ? 1.0f : 0.0f;
}

engine::Sequence PawnIKGroup::WeightBlend(engine::ik::IKSolver* solver, bool toggle, float duration) {
    const float fromPosition = solver->positionWeight;
    const float fromRotation = solver->rotationWeight;
    const float target = toggle ? 1.0f : 0.0f;
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime() / duration;
        const float e = Curves::easeOut.Evaluate(t);
        solver->positionWeight = engine::math::Lerp(fromPosition, target, e);
        solver->rotationWeight = engine::math::Lerp(fromRotation, target, e);
        co_yield nullptr;
    }
}

void PawnIKGroup::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("bodyLook", bodyLook);
    f("leftArm", leftArm);
    f("rightArm", rightArm);
}

}  // namespace game
