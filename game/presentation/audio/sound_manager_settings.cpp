#include "game/presentation/audio/sound_manager_settings.hpp"

#include "engine/content/asset_ref.hpp"

namespace game {

void SoundManagerSettings::Describe(engine::Fields& f) {
    f("debugSoundSystem", debugSoundSystem);
    f("masterMix", masterMix);
    f("sounds", sounds);
    f("ui", ui);
    f("music", music);
    f("volumeCurve", volumeCurve);
}

void SoundManagerSettings::AdjustMusicVolume(float decibels) const {
    if (masterMix) masterMix->SetFloat(music, decibels);
}

void SoundManagerSettings::AdjustSoundVolume(float decibels) const {
    if (!masterMix) return;
    masterMix->SetFloat(sounds, decibels);
    masterMix->SetFloat(ui, decibels);
}

void SoundManagerSettings::ToggleMusicVolume(bool enable) const {
    AdjustMusicVolume(enable ? 0.0f : MUTED_DECIBELS);
}

void SoundManagerSettings::ToggleSoundVolume(bool enable) const {
    AdjustSoundVolume(enable ? 0.0f : MUTED_DECIBELS);
}

float SoundManagerSettings::MusicDecibels(const Save::SettingsSaveData& saved) const {
    return saved.musicMuted ? MUTED_DECIBELS : volumeCurve.Evaluate(saved.musicVolume);
}

float SoundManagerSettings::SoundDecibels(const Save::SettingsSaveData& saved) const {
    return saved.soundMuted ? MUTED_DECIBELS : volumeCurve.Evaluate(saved.soundVolume);
}

void SoundManagerSettings::ApplySavedVolumes(const Save::SettingsSaveData& saved) const {
    AdjustMusicVolume(MusicDecibels(saved));
    AdjustSoundVolume(SoundDecibels(saved));
}

}  // namespace game
