#include "game/pawns/model/pawn_audio_system.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/core/records/surface_data.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/props/surface.hpp"
#include "game/presentation/audio/music_system.hpp"
#include "game/presentation/audio/pawn_audio.hpp"
#include "game/presentation/audio/sound.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_AUDIO_SYSTEM_REGISTERED =
    engine::ComponentTypes::Register<PawnAudioSystem>("PawnAudioSystem");

bool Due(float& referenceTime, float cooldown) {
    const float now = engine::Time::time();
    if (!(cooldown < now - referenceTime)) return false;
    referenceTime = now;
    return true;
}
}  // namespace

void PawnAudioSystem::Setup(Pawn* owner) {
    PawnComponent::Setup(owner);
    pawnAudio = GetComponent<PawnAudio>();
}

void PawnAudioSystem::OnUpdate() {
    Pawn* owner = pawn.get();
    if (!owner || owner->type != PawnType::Player) return;
    if (!MusicSystem::I || MusicSystem::I->currentAudioState != SoundManager::AudioStates::Gameplay) return;
    const PawnBody* body = owner->body.get();
    if (body && body->grounded && footstepCooldown > stepTime) {
        footstepCooldown = 0.0f;
        const PawnAudio* sounds = pawnAudio.get();
        if (sounds && sounds->feet)
            Sound::PlaySound(sounds->feet.get(), StepSound(sounds->sounds.footstepsBody));
        return;
    }
    if (const PawnPhysics* physics = owner->physics.get())
        footstepCooldown += physics->GetSpeedPercentage() * engine::Time::deltaTime();
}

bool PawnAudioSystem::FootstepLite() {
    const PawnAudio* sounds = pawnAudio.get();
    if (!sounds || !Due(landRefTime, movementsCooldown)) return false;
    Sound::PlaySound(StepSound(sounds->sounds.footstepsLite), gameObject(), true);
    return true;
}

bool PawnAudioSystem::Jump() {
    const PawnAudio* sounds = pawnAudio.get();
    if (!sounds || !Due(jumpRefTime, movementsCooldown)) return false;
    Sound::PlaySound(sounds->sounds.jump.get(), gameObject(), true);
    return true;
}

void PawnAudioSystem::Dodge() {
    if (const PawnAudio* sounds = pawnAudio.get())
        Sound::PlaySound(sounds->sounds.dodge.get(), gameObject(), false);
}

void PawnAudioSystem::LandHeavy() {
    if (const PawnAudio* sounds = pawnAudio.get())
        Sound::PlaySound(sounds->sounds.landHeavy.get(), gameObject(), false);
}

const SoundData* PawnAudioSystem::StepSound(const engine::AssetRef<SoundData>& own) const {
    const Pawn* owner = pawn.get();
    const PawnBody* body = owner ? owner->body.get() : nullptr;
    const Surface* ground = body ? body->groundSurface.get() : nullptr;
    const SurfaceData* material = ground ? ground->material.get() : nullptr;
    if (material && material->footstepSound) return material->footstepSound.get();
    return own.get();
}

void PawnAudioSystem::Describe(engine::Fields& f) {
    PawnComponent::Describe(f);
    f("isBoss", isBoss);
    f("stepTime", stepTime);
    f("movementsCooldown", movementsCooldown);
}

}  // namespace game
