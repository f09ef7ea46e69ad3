#pragma once
// The settings themselves: music and sound volume (sliders and mute toggles), the graphics
// tier, haptics and the consent button. Every change is saved at once and applied to the
// mixer, the haptics and the quality at once. The sound slider ticks at most every 0.166 s
// of real time while it is dragged.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class SceneObject;
class Slider;
}  // namespace engine

namespace game {

class SettingsContent : public engine::Component {
  public:
    // Real seconds between two ticks of the sound slider.
    static constexpr float SOUND_TICK_INTERVAL = 0.166f;
    // The volume a toggle restores when the saved one is 0.
    static constexpr float UNMUTE_VOLUME = 0.2f;

    engine::Ref<engine::Slider> musicSlider, soundSlider;
    engine::Ref<engine::SceneObject> musicDisabledIcon, musicEnabledIcon, soundDisabledIcon, soundEnabledIcon;
    engine::Ref<engine::SceneObject> graphicsButton, graphicsDisabledIcon, graphicsEnabledIcon;
    engine::Ref<engine::SceneObject> hapticsButton, hapticsDisabledIcon, hapticsEnabledIcon;
    engine::Ref<engine::SceneObject> gdprButton;
    // Unscaled time of the last sound-slider tick.
    float lastSoundAdjustmentTime = 0.0f;

    void Describe(engine::Fields& f) override;
    // Listens to the sliders.
    void Awake() override;
    // Shows the saved settings.
    void OnEnable() override;

    void AdjustMusic(float volume) { AdjustMusic(volume, true); }
    void AdjustSound(float volume) { AdjustSound(volume, true); }
    void AdjustMusic(float volume, bool saveVolume);
    void AdjustSound(float volume, bool saveVolume);
    void ToggleMusic();
    void ToggleSound();
    void ToggleGraphics();
    void ToggleHaptics();
    void RevokeGdprConsent();
    void WithdrawConsent();

    void RefreshMusic();
    void RefreshSound();

  private:
    void RefreshHaptics();
};

}  // namespace game
