#include "game/presentation/audio/audio_mixer_debug_slider.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/math.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/core/utilities/number_text.hpp"
#include "game/presentation/audio/audio_debug_panel.hpp"
#include "game/presentation/audio/sound_manager_settings.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool AUDIO_MIXER_DEBUG_SLIDER_REGISTERED =
    engine::ComponentTypes::Register<AudioMixerDebugSlider>("AudioMixerDebugSlider");
[[maybe_unused]] const bool AUDIO_MIXER_DEBUG_SLIDER_OPERATIONS_REGISTERED =
    engine::Operations::Register<AudioMixerDebugSlider>(
        "AudioMixerDebugSlider",
        {{"ToggleMute", static_cast<void (AudioMixerDebugSlider::*)()>(&AudioMixerDebugSlider::ToggleMute)}});
}  // namespace

void AudioMixerDebugSlider::Awake() {
    if (engine::Slider* control = slider.get())
        control->onValueChanged.Add(this, &AudioMixerDebugSlider::UpdateSlider);
}

void AudioMixerDebugSlider::UpdateSlider(float value) {
    ToggleMute(false);
    if (mixer) mixer->SetFloat(Parameter(), value);
    if (engine::Text* text = volumeText.get()) text->SetText(VolumeText(value));
    prevValue = value;
    Remember();
}

void AudioMixerDebugSlider::ToggleMute(bool enable) {
    if (!muted && mixer) mixer->GetFloat(Parameter(), prevValue);
    muted = enable;
    if (mixer) mixer->SetFloat(Parameter(), muted ? SoundManagerSettings::MUTED_DECIBELS : prevValue);
    if (engine::CanvasGroup* bar = barCanvasGroup.get()) bar->SetAlpha(muted ? MUTED_BAR_ALPHA : 1.0f);
    Remember();
}

void AudioMixerDebugSlider::Remember() const {
    if (mixerGroup) AudioDebugPanel::Remember(*mixerGroup, {prevValue, muted});
}

std::string AudioMixerDebugSlider::VolumeText(float decibels) {
    return NumberText::Shortest(engine::math::RoundToEven(decibels * 10.0f) / 10.0f) + " dB";
}

void AudioMixerDebugSlider::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("titleText", titleText);
    f("volumeText", volumeText);
    f("barCanvasGroup", barCanvasGroup);
    f("color", color);
    f("slider", slider);
}

}  // namespace game
