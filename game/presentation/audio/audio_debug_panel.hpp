#pragma once
// The tuning panel of the mix, opened from the developer panel: one slider row per listed
// mixer group, tinted by how deep the group sits below the other listed groups. The rows'
// volumes and mute states are remembered for the whole process, so closing and reopening
// the panel, or another panel, shows them again.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/color.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class AudioMixerDebugSlider;

class AudioDebugPanel final : public engine::Component {
  public:
    struct GroupState {
        float volume = 0.0f;
        bool muted = false;
    };
    // By the group's mixer and path.
    static inline std::map<std::string, GroupState> mixerGroupStates;

    engine::Ref<engine::SceneObject> panel;
    bool disabled = false;  // make no sliders
    engine::Ref<AudioMixerDebugSlider> sliderTemplate;
    engine::Ref<engine::Transform> sliderHolder;
    std::vector<engine::Color> mixerColors;  // by depth, from 1
    std::shared_ptr<engine::AudioMixerGroup> masterMixerGroup;
    std::vector<std::shared_ptr<engine::AudioMixerGroup>> mixerGroups;  // in display order
    std::shared_ptr<engine::AudioMixer> mixer;
    std::vector<engine::Ref<AudioMixerDebugSlider>> debugSliders;
    bool slidersGenerated = false;

    static void Remember(const engine::AudioMixerGroup& group, GroupState state);
    static const GroupState* Remembered(const engine::AudioMixerGroup& group);

    // Switches its own object off and the panel on, and takes the master group's mixer.
    void Awake() override;
    // The first time: the sliders.
    void OnEnable() override;
    void CloseAudioDebugPanel();

    void Describe(engine::Fields& f) override;

  private:
    void GenerateSliders();
};

}  // namespace game
