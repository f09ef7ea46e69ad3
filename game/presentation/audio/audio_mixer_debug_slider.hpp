#pragma once
// One row of the audio debug panel: a volume slider and a mute switch for one mixer group,
// whose volume is the mixer's parameter named after the group followed by "Vol". Every
// change is remembered by the panel for the rest of the process.
#include <memory>
#include <string>

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class AudioMixerDebugSlider final : public engine::Component {
  public:
    static constexpr float MUTED_BAR_ALPHA = 0.3f;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> volumeText;
    engine::Ref<engine::CanvasGroup> barCanvasGroup;
    engine::Ref<engine::Image> color;  // tinted by the group's depth
    engine::Ref<engine::Slider> slider;
    std::shared_ptr<engine::AudioMixer> mixer;
    std::shared_ptr<engine::AudioMixerGroup> mixerGroup;
    std::string mixerGroupName;
    bool muted = false;
    float prevValue = 0.0f;  // the volume an unmute gives back

    // The slider's change: unmutes, sets the volume and shows it.
    void UpdateSlider(float value);
    void ToggleMute() { ToggleMute(!muted); }
    // Muted, the group is at -80 dB and its bar dimmed; unmuted, it has its volume back.
    void ToggleMute(bool enable);

    // "{0} dB", the volume rounded to one decimal, halves to even.
    static std::string VolumeText(float decibels);

    // Listens to its slider.
    void Awake() override;
    void Describe(engine::Fields& f) override;

  private:
    std::string Parameter() const { return mixerGroupName + "Vol"; }
    void Remember() const;
};

}  // namespace game
