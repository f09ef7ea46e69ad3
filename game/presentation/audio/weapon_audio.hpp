#pragma once
// The player's equipped weapons' sounds: a draw sound and an optional loop, on one source per
// weapon kind. Equipping either kind silences the other, so at most one loop sounds.
#include "engine/audio/audio_source.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"

namespace game {

class SoundData;

struct WeaponAudio {
    engine::AssetRef<SoundData> defaultMeleeDraw;
    engine::AssetRef<SoundData> defaultRangedDraw;
    engine::Ref<engine::AudioSource> meleeWeaponSource;
    engine::Ref<engine::AudioSource> rangedWeaponSource;

    // The draw plays only while gameplay sounds are allowed; the loop starts in any case.
    void EquipWeapon(bool hasLoop, bool isRanged, const SoundData* loop, const SoundData* draw);
    void PlayIfData(const SoundData* loop, const SoundData* draw, engine::AudioSource& source);
    void StopBoth();
    void StopPrevious(bool isRanged);
    void PauseBoth(bool pause);

    void Describe(engine::Fields& f);
};

}  // namespace game
