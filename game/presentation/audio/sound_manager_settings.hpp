#pragma once
// The sound hub's mixer settings: the master mixer, the names of its exposed volume
// parameters and the curve from a saved volume setting to decibels.
#include <memory>
#include <string>

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/animation_curve.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/save/save.hpp"

namespace game {

struct SoundManagerSettings {
    static constexpr float MUTED_DECIBELS = -80.0f;

    bool debugSoundSystem = false;                  // log missing records and bad clip indices
    std::shared_ptr<engine::AudioMixer> masterMix;  // by address
    std::string sounds;                             // exposed volume of sound effects
    std::string ui;                                 // exposed volume of interface sounds
    std::string music;                              // exposed volume of music
    engine::AnimationCurve volumeCurve;

    void AdjustMusicVolume(float decibels) const;
    // Sound effects and interface sounds together.
    void AdjustSoundVolume(float decibels) const;
    void ToggleMusicVolume(bool enable) const;
    void ToggleSoundVolume(bool enable) const;

    // The saved settings in decibels: -80 when muted, else the curve at the saved volume.
    float MusicDecibels(const Save::SettingsSaveData& saved) const;
    float SoundDecibels(const Save::SettingsSaveData& saved) const;
    // Both saved volumes onto the mixer.
    void ApplySavedVolumes(const Save::SettingsSaveData& saved) const;

    void Describe(engine::Fields& f);
};

}  // namespace game
