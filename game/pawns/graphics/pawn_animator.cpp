#include "game/pawns/graphics/pawn_animator.hpp"

#include <cmath>

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/save/save.hpp"
#include "game/pawns/fighting/i_held_ranged_weapon.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/pawn_audio_system.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/presentation/audio/sound.hpp"
#include "game/presentation/audio/sound_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_ANIMATOR_REGISTERED =
    engine::ComponentTypes::Register<PawnAnimator>("PawnAnimator");
[[maybe_unused]] const bool PAWN_ANIMATOR_OPERATIONS_REGISTERED = engine::Operations::Register<PawnAnimator>(
    "PawnAnimator", {
                        {"TapGun", &PawnAnimator::TapGun},
                        {"Footstep", &PawnAnimator::Footstep},
                        {"FootstepLite", &PawnAnimator::FootstepLite},
                        {"LandHeavy", &PawnAnimator::LandHeavy},
                        {"Reload", &PawnAnimator::Reload},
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

void PawnAnimator::TapGun() {
    if (const SoundManager* hub = SoundManager::I)
        Sound::PlaySound(hub->turretSounds.jammedWeaponSounds.get(), gameObject(), true);
}

void PawnAnimator::Footstep() {
    if (pawn && pawn->audio) pawn->audio->Footstep();
}

void PawnAnimator::FootstepLite() {
    if (pawn && pawn->audio) pawn->audio->FootstepLite();
}

void PawnAnimator::LandHeavy() {}

void PawnAnimator::Reload() {
    if (Save::settingsData().soundMuted) return;
    const PawnInventory* inventory = pawn ? pawn->inventory.get() : nullptr;
    const auto* weapon =
        inventory ? dynamic_cast<const IHeldRangedWeapon*>(inventory->equippedRangedWeapon.get()) : nullptr;
    if (weapon) Sound::PlaySound(weapon->ReloadSound(), weapon->gameObject(), true);
}

void PawnAnimator::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("animator", animator);
    f("rootRotationMode", rootRotationMode);
    f("allowRootPosition", allowRootPosition);
}

}  // namespace game
