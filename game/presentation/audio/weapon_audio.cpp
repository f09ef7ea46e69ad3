#include "game/presentation/audio/weapon_audio.hpp"

#include "engine/reflect/fields.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/presentation/audio/music_system.hpp"
#include "game/presentation/audio/sound.hpp"

namespace game {

void WeaponAudio::Describe(engine::Fields& f) {
    f("defaultMeleeDraw", defaultMeleeDraw);
    f("defaultRangedDraw", defaultRangedDraw);
    f("meleeWeaponSource", meleeWeaponSource);
    f("rangedWeaponSource", rangedWeaponSource);
}

void WeaponAudio::EquipWeapon(bool /*hasLoop*/, bool isRanged, const SoundData* loop, const SoundData* draw) {
    StopBoth();
    engine::AudioSource* source = isRanged ? rangedWeaponSource.get() : meleeWeaponSource.get();
    if (!source) return;
    source->clip.reset();
    if (!draw) draw = isRanged ? defaultRangedDraw.get() : defaultMeleeDraw.get();
    PlayIfData(loop, draw, *source);
}

void WeaponAudio::PlayIfData(const SoundData* loop, const SoundData* draw, engine::AudioSource& source) {
    if (draw && MusicSystem::I && MusicSystem::I->canHit) Sound::PlaySound(&source, draw);
    if (!loop || loop->clips.empty()) return;
    source.clip = loop->clips.front();
    source.volume = loop->sourceData.volume;
    source.Play();
}

void WeaponAudio::StopBoth() {
    StopPrevious(true);
    StopPrevious(false);
}

void WeaponAudio::StopPrevious(bool isRanged) {
    if (engine::AudioSource* source = isRanged ? rangedWeaponSource.get() : meleeWeaponSource.get())
        source->Stop();
}

void WeaponAudio::PauseBoth(bool pause) {
    for (engine::AudioSource* source : {meleeWeaponSource.get(), rangedWeaponSource.get()}) {
        if (!source) continue;
        if (pause) {
            source->Pause();
        } else {
            source->UnPause();
        }
    }
}

}  // namespace game
