#include "game/pawns/graphics/pawn_animator.hpp"

#include <cmath>

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/transform.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/pawn_audio_system.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_ANIMATOR_REGISTERED =
    engine::ComponentTypes::Register<PawnAnimator>("PawnAnimator");
[[maybe_unused]] const bool PAWN_ANIMATOR_OPERATIONS_REGISTERED = engine::Operations::Register<PawnAnimator>(
    "PawnAnimator", {
                        {"Footstep", &PawnAnimator::Footstep},
                        {"FootstepLite", &PawnAnimator::FootstepLite},
                        {"LandHeavy", &PawnAnimator::LandHeavy},
                    });
constexpr float FULL_TURN = 360.0f;
}  // namespace

void PawnAnimator::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
}

void PawnAnimator::OnAnimatorMove(engine::Animator& source) {
    transform()->SetLocalPositionAndRotation(engine::Vector3(0.0f), engine::math::Identity);
    Pawn* owner = pawn.get();
    if (!owner) return;
    engine::Transform* target = owner->transform();
    if (allowRootPosition) target->SetPosition(target->position() + source.deltaPosition());
    switch (rootRotationMode) {
        case RootRotationMode::ApplyTransform:
            target->SetRotation(source.deltaRotation() * target->rotation());
            break;
        case RootRotationMode::UseRotator:
            if (PawnRotator* rotator = owner->rotator.get()) {
                // The Euler yaw comes in 0..360: a small turn left reads near 360, the
                // same heading once wrapped.
                const float yaw = engine::math::EulerAngles(source.deltaRotation()).y;
                rotator->SnapDirection(std::fmod(rotator->direction + yaw, FULL_TURN));
            }
            break;
        case RootRotationMode::Off:
            break;
    }
}

void PawnAnimator::Footstep() {
    if (pawn && pawn->audio) pawn->audio->Footstep();
}

void PawnAnimator::FootstepLite() {
    if (pawn && pawn->audio) pawn->audio->FootstepLite();
}

void PawnAnimator::LandHeavy() {}

void PawnAnimator::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("animator", animator);
    f("rootRotationMode", rootRotationMode);
    f("allowRootPosition", allowRootPosition);
}

}  // namespace game
