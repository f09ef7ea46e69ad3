#include "game/presentation/audio/vehicle_audio.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/save/save.hpp"
#include "game/core/utilities/coroutine_ext.hpp"
#include "game/presentation/audio/music_system.hpp"
#include "game/presentation/audio/sound.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/presentation/audio/volume_fade.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool VEHICLE_AUDIO_REGISTERED =
    engine::ComponentTypes::Register<VehicleAudio>("VehicleAudio");
}  // namespace

void VehicleAudio::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("engine", engine);
}

void VehicleAudio::Awake() {
    if (MusicSystem::I) MusicSystem::I->vehAudio.emplace_back(this);
}

void VehicleAudio::OnDestroy() {
    Unregister();
}

void VehicleAudio::Unregister() {
    if (!MusicSystem::I) return;
    std::erase_if(MusicSystem::I->vehAudio,
                  [this](const engine::Ref<VehicleAudio>& entry) { return !entry || entry.get() == this; });
}

float VehicleAudio::VolumeOverrider() {
    return Save::settingsData().soundMuted ? 0.0f : ENGINE_VOLUME;
}

void VehicleAudio::VehicleDeath() {
    CoroutineExt::Stop(fade_, this);
    if (engine::AudioSource* source = engine.get()) {
        source->Stop();
        source->SetEnabled(false);
    }
    if (SoundManager::I) Sound::PlaySound(SoundManager::I->worldSounds.heliFall.get(), gameObject(), true);
    Unregister();
}

void VehicleAudio::EngineFadeOut() {
    // A new fade ends the running one, so two never fight over the volume.
    CoroutineExt::Restart(fade_, this, VolumeFadeSequence(engine, 0.0f, ENGINE_FADE_DURATION, false));
}

}  // namespace game
