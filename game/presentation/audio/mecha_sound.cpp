#include "game/presentation/audio/mecha_sound.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/core/utilities/coroutine_ext.hpp"
#include "game/presentation/audio/sound.hpp"
#include "game/presentation/audio/volume_fade.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MECHA_SOUND_REGISTERED =
    engine::ComponentTypes::Register<MechaSound>("MechaSound");
[[maybe_unused]] const bool OPERATIONS = engine::Operations::Register<MechaSound>(
    "MechaSound",
    {{"MechaStep", &MechaSound::MechaStep}, {"MechaWarfareLoopStop", &MechaSound::MechaWarfareLoopStop}});
}  // namespace

void MechaSound::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("coords", coords);
    f("effectSource", effectSource);
    f("gunSource", gunSource);
    f("mechaWalk", mechaWalk);
}

void MechaSound::BulletRain(bool isOn) {
    engine::AudioSource* source = effectSource.get();
    if (!source) return;
    if (isOn) {
        source->Play();
    } else {
        source->Stop();
    }
}

void MechaSound::MechaWarfareLoopStop() {
    if (engine::AudioSource* source = effectSource.get()) source->Stop();
}

void MechaSound::MechaShootFade() {
    if (engine::AudioSource* source = gunSource.get()) source->Play();
    // A new fade ends the running one, so the fade-in and fade-out never fight.
    CoroutineExt::Restart(gunFade_, this, VolumeFadeSequence(gunSource, 1.0f, GUN_FADE_DURATION, false));
}

void MechaSound::MechaShootFadeOut() {
    CoroutineExt::Restart(gunFade_, this, VolumeFadeSequence(gunSource, 0.0f, GUN_FADE_DURATION, true));
}

void MechaSound::MechaStep() {
    Sound::PlaySound(mechaWalk.get(), coords.get(), true);
}

}  // namespace game
