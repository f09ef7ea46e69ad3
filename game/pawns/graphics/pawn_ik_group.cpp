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

void PawnIKGroup::Setup(PawnRig* owner) {
    rig = owner;
    bodyLook.bones.clear();
    for (const auto& bone : owner->bones.spine) bodyLook.AddBone(bone.get());
    bodyLook.transform = owner->eyePointHolder;
}

void PawnIKGroup::UpdateSolvers() {
    bodyLook.Solve();
}

engine::SequenceHandle PawnIKGroup::ToggleBodyIK(bool toggle, float duration) {
    CoroutineExt::Stop(bodyBlend_, this);
    if (duration <= 0.0f) {
        bodyLook.positionWeight = toggle ? 1.0f : 0.0f;
        return {};
    }
    return CoroutineExt::Start(bodyBlend_, this, WeightBlend(toggle, duration));
}

engine::Sequence PawnIKGroup::WeightBlend(bool toggle, float duration) {
    const float fromPosition = bodyLook.positionWeight;
    const float fromRotation = bodyLook.rotationWeight;
    const float target = toggle ? 1.0f : 0.0f;
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime() / duration;
        const float e = Curves::easeOut.Evaluate(t);
        bodyLook.positionWeight = engine::math::Lerp(fromPosition, target, e);
        bodyLook.rotationWeight = engine::math::Lerp(fromRotation, target, e);
        co_yield nullptr;
    }
}

void PawnIKGroup::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("bodyLookWeight", bodyLook.positionWeight);
    f("bodyLookIterations", bodyLook.iterations);
}

}  // namespace game
