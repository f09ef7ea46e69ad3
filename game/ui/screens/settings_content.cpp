/*
 * Ties the settings widgets to the saved settings and to the live systems. A slider move or a
 * toggle changes Save::settingsData(), saves it, passes the new value to the mixer, haptics or
 * quality, and redraws the widgets from the saved data. Both volume toggles end in the same
 * AdjustMusic or AdjustSound that the sliders use, so muting and dragging share one path. The mute
 * flag is kept apart from the volume, which lets a mute remember the level to return to.
 */
#include "game/ui/screens/settings_content.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/time.hpp"
#include "engine/haptics/haptics.hpp"
#include "engine/platform/quality.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/ui/slider.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/ui/screens/game_ui.hpp"

namespace game {

namespace {
// Initialising this constant performs the registration; nothing reads the value, hence
// maybe_unused.
[[maybe_unused]] const bool SETTINGS_CONTENT_REGISTERED =
    engine::ComponentTypes::Register<SettingsContent>("SettingsContent");
[[maybe_unused]] const bool SETTINGS_CONTENT_OPERATIONS_REGISTERED =
    engine::Operations::Register<SettingsContent>(
        "SettingsContent", {
                               {"ToggleMusic", &SettingsContent::ToggleMusic},
                               {"ToggleSound", &SettingsContent::ToggleSound},
                               {"ToggleGraphics", &SettingsContent::ToggleGraphics},
                               {"ToggleHaptics", &SettingsContent::ToggleHaptics},
                               {"RevokeGdprConsent", &SettingsContent::RevokeGdprConsent},
                               {"WithdrawConsent", &SettingsContent::WithdrawConsent},
                           });

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Exactly one of the two icons is asked to show, so a pair can't display both states at once.
void ShowPair(const engine::Ref<engine::SceneObject>& enabledIcon,
              const engine::Ref<engine::SceneObject>& disabledIcon, bool enabled) {
    Show(enabledIcon, enabled);
    Show(disabledIcon, !enabled);
}

void Feedback() {
    if (GameUI::I) GameUI::I->ClickFeedback(SoundManager::ButtonType::Default, true);
}

// Maps a slider volume through the sound manager's curve. Without a sound manager the 0 goes
// unused here, as the callers then skip the mixer too.
float Decibels(float volume) {
    return SoundManager::I ? SoundManager::I->settings.volumeCurve.Evaluate(volume) : 0.0f;
}

engine::QuorvKit& Sdk() {
    return engine::Engine::Current().GetSystem<engine::QuorvKit>();
}

// A muted channel is drawn as 0 even though its saved volume may be higher. The slider is set
// without notifying, because a notification would call AdjustMusic or AdjustSound again, which
// would save the drawn 0 over the remembered volume.
void RefreshVolume(engine::Slider* slider, const engine::Ref<engine::SceneObject>& enabledIcon,
                   const engine::Ref<engine::SceneObject>& disabledIcon, bool muted, float volume) {
    float value = muted ? 0.0f : volume;
    if (slider) slider->SetValueWithoutNotify(value);
    ShowPair(enabledIcon, disabledIcon, value > 0.0f);
}

// The volume a mute toggle moves to; an unmute with nothing saved saves UNMUTE_VOLUME.
float ToggledVolume(bool muted, float& savedVolume, bool& save) {
    // save tells the caller whether the returned volume should be stored. It stays false on a
    // mute, so the 0 never replaces the remembered level: from 0.7 a mute returns 0, and the next
    // toggle returns 0.7. If the saved volume is 0, as after dragging the slider to the end, the
    // unmute returns 0.2 and save is true.
    save = false;
    if (!muted) return 0.0f;
    if (savedVolume <= 0.0f) {
        savedVolume = SettingsContent::UNMUTE_VOLUME;
        save = true;
    }
    return savedVolume;
}
}  // namespace

void SettingsContent::Describe(engine::Fields& f) {
    f("musicSlider", musicSlider);
    f("soundSlider", soundSlider);
    f("musicDisabledIcon", musicDisabledIcon);
    f("musicEnabledIcon", musicEnabledIcon);
    f("soundDisabledIcon", soundDisabledIcon);
    f("soundEnabledIcon", soundEnabledIcon);
    f("graphicsButton", graphicsButton);
    f("graphicsDisabledIcon", graphicsDisabledIcon);
    f("graphicsEnabledIcon", graphicsEnabledIcon);
    f("hapticsButton", hapticsButton);
    f("hapticsDisabledIcon", hapticsDisabledIcon);
    f("hapticsEnabledIcon", hapticsEnabledIcon);
    f("gdprButton", gdprButton);
}

// The cast picks the one-argument overloads, which pass saveVolume as true, so a slider move
// always becomes the remembered volume.
void SettingsContent::Awake() {
    using SliderHandler = void (SettingsContent::*)(float);
    if (musicSlider)
        musicSlider->onValueChanged.Add(this, static_cast<SliderHandler>(&SettingsContent::AdjustMusic));
    if (soundSlider)
        soundSlider->onValueChanged.Add(this, static_cast<SliderHandler>(&SettingsContent::AdjustSound));
}

void SettingsContent::OnEnable() {
    RefreshMusic();
    RefreshSound();
    RefreshHaptics();
    // The SDK may have no answer yet; an empty optional counts as not applicable and hides the
    // button.
    std::optional<bool> gdpr = Sdk().isGdprApplicable();
    Show(gdprButton, gdpr.value_or(false));
}

void SettingsContent::RefreshMusic() {
    const Save::SettingsSaveData& settings = Save::settingsData();
    RefreshVolume(musicSlider.get(), musicEnabledIcon, musicDisabledIcon, settings.musicMuted,
                  settings.musicVolume);
}

void SettingsContent::RefreshSound() {
    const Save::SettingsSaveData& settings = Save::settingsData();
    RefreshVolume(soundSlider.get(), soundEnabledIcon, soundDisabledIcon, settings.soundMuted,
                  settings.soundVolume);
}

void SettingsContent::RefreshHaptics() {
    ShowPair(hapticsEnabledIcon, hapticsDisabledIcon, Save::settingsData().hapticsEnabled);
}

void SettingsContent::AdjustMusic(float volume, bool saveVolume) {
    Save::SettingsSaveData& settings = Save::settingsData();
    if (saveVolume) settings.musicVolume = volume;
    // Mute follows from the volume: dragging to 0 mutes, and any value above 0 unmutes, with no
    // separate step.
    settings.musicMuted = volume <= 0.0f;
    settings.Save();
    if (SoundManager::I) SoundManager::I->settings.AdjustMusicVolume(Decibels(volume));
    RefreshMusic();
}

void SettingsContent::AdjustSound(float volume, bool saveVolume) {
    float now = engine::Time::unscaledTime();
    // The stored time moves only when a tick plays, so a steady drag keeps ticking. After a tick
    // at 10.0 s, a change at 10.1 s is silent and one at 10.2 s ticks again.
    if (now > lastSoundAdjustmentTime + SOUND_TICK_INTERVAL) {
        lastSoundAdjustmentTime = now;
        if (SoundManager::I) SoundManager::I->ButtonClick(SoundManager::ButtonType::Select);
    }
    Save::SettingsSaveData& settings = Save::settingsData();
    if (saveVolume) settings.soundVolume = volume;
    settings.soundMuted = volume <= 0.0f;
    settings.Save();
    if (SoundManager::I) SoundManager::I->settings.AdjustSoundVolume(Decibels(volume));
    RefreshSound();
}

void SettingsContent::ToggleMusic() {
    Save::SettingsSaveData& settings = Save::settingsData();
    bool save = false;
    // The saved volume is passed by reference, so the fallback level is written straight into the
    // settings before AdjustMusic saves them.
    float volume = ToggledVolume(settings.musicMuted, settings.musicVolume, save);
    AdjustMusic(volume, save);
    Feedback();
}

void SettingsContent::ToggleSound() {
    Save::SettingsSaveData& settings = Save::settingsData();
    bool save = false;
    float volume = ToggledVolume(settings.soundMuted, settings.soundVolume, save);
    AdjustSound(volume, save);
    Feedback();
}

void SettingsContent::ToggleGraphics() {
    Feedback();
    Save::SettingsSaveData& settings = Save::settingsData();
    int next = settings.qualityTierIndex + 1;
    // Steps to the next tier and wraps to 0 after the last. With three levels, index 2 gives next
    // = 3, which isn't below 3, so the tier returns to 0. The enabled icon stands for any tier
    // above 0.
    settings.qualityTierIndex = next < engine::Quality::LEVEL_COUNT ? next : 0;
    settings.Save();
    ShowPair(graphicsEnabledIcon, graphicsDisabledIcon, settings.qualityTierIndex > 0);
    if (GameManager::I) GameManager::I->ApplyQualityTier(settings.qualityTierIndex);
}

void SettingsContent::ToggleHaptics() {
    Save::SettingsSaveData& settings = Save::settingsData();
    settings.hapticsEnabled = !settings.hapticsEnabled;
    settings.Save();
    RefreshHaptics();
    // Set before Feedback, so the click that confirms the toggle already runs under the new
    // haptics setting.
    engine::Engine::Current().GetSystem<engine::Haptics>().SetEnabled(settings.hapticsEnabled);
    Feedback();
}

void SettingsContent::RevokeGdprConsent() {
    Sdk().revokeGdprConsent();
}

void SettingsContent::WithdrawConsent() {
    Sdk().revokeGdprConsent();
}

}  // namespace game
