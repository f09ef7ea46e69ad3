#include "game/pawns/model/pawn_audio_system.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/records/sound_data.hpp"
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

bool PawnAudioSystem::FootstepLite() {
    return Due(landRefTime, movementsCooldown);
}

bool PawnAudioSystem::Jump() {
    return Due(jumpRefTime, movementsCooldown);
}

void PawnAudioSystem::Dodge() {
    const PawnAudio* sounds = GetComponent<PawnAudio>();
    if (sounds && sounds->sounds.dodge) Sound::PlaySound(sounds->sounds.dodge.get(), gameObject(), false);
}

void PawnAudioSystem::Describe(engine::Fields& f) {
    PawnComponent::Describe(f);
    f("isBoss", isBoss);
    f("movementsCooldown", movementsCooldown);
}

}  // namespace game
