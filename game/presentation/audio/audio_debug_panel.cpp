#include "game/presentation/audio/audio_debug_panel.hpp"

#include <unordered_map>

#include "engine/audio/mixer_group_field.hpp"
#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/static_resets.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/presentation/audio/audio_mixer_debug_slider.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool AUDIO_DEBUG_PANEL_REGISTERED =
    engine::ComponentTypes::Register<AudioDebugPanel>("AudioDebugPanel");
[[maybe_unused]] const bool AUDIO_DEBUG_PANEL_OPERATIONS_REGISTERED =
    engine::Operations::Register<AudioDebugPanel>(
        "AudioDebugPanel", {{"CloseAudioDebugPanel", &AudioDebugPanel::CloseAudioDebugPanel}});
[[maybe_unused]] const bool AUDIO_DEBUG_PANEL_RESET_REGISTERED =
    engine::StaticResets::Add("AudioDebugPanel", [] { AudioDebugPanel::mixerGroupStates.clear(); });

std::string StateKey(const engine::AudioMixerGroup& group) {
    return group.audioMixer().name() + ":" + group.path();
}
}  // namespace

void AudioDebugPanel::Remember(const engine::AudioMixerGroup& group, GroupState state) {
    mixerGroupStates[StateKey(group)] = state;
}

const AudioDebugPanel::GroupState* AudioDebugPanel::Remembered(const engine::AudioMixerGroup& group) {
    auto it = mixerGroupStates.find(StateKey(group));
    return it == mixerGroupStates.end() ? nullptr : &it->second;
}

void AudioDebugPanel::Awake() {
    gameObject()->SetActive(false);
    if (engine::SceneObject* content = panel.get()) content->SetActive(true);
    if (masterMixerGroup) mixer = masterMixerGroup->audioMixer().shared_from_this();
}

void AudioDebugPanel::OnEnable() {
    if (!slidersGenerated) GenerateSliders();
}

void AudioDebugPanel::CloseAudioDebugPanel() {
    gameObject()->SetActive(false);
}

void AudioDebugPanel::GenerateSliders() {
    if (disabled || !mixer || !masterMixerGroup || !sliderTemplate) return;
    std::unordered_map<const engine::AudioMixerGroup*, int> depths;
    // Depths count the listed groups each group sits in (itself included), found by path so
    // that a nested group's subtree is found too.
    for (const auto& group : mixer->FindMatchingGroups(masterMixerGroup->path())) depths[group.get()] = 0;
    for (const auto& group : mixerGroups) {
        float present = 0.0f;
        if (!group || !group->audioMixer().GetFloat(group->name() + "Vol", present)) continue;
        GroupState state{present, false};
        if (const GroupState* remembered = Remembered(*group)) {
            state = *remembered;
        } else {
            Remember(*group, state);
        }
        AudioMixerDebugSlider* row = engine::Instantiate(sliderTemplate.get(), sliderHolder.get());
        row->gameObject()->SetActive(true);
        row->mixer = group->audioMixer().shared_from_this();
        row->mixerGroup = group;
        row->mixerGroupName = group->name();
        if (engine::Text* title = row->titleText.get()) title->SetText(group->name());
        if (engine::Slider* control = row->slider.get()) control->SetValueWithoutNotify(state.volume);
        row->UpdateSlider(state.volume);
        row->ToggleMute(state.muted);
        debugSliders.emplace_back(row);
        for (const auto& below : group->audioMixer().FindMatchingGroups(group->path())) ++depths[below.get()];
    }
    for (const auto& ref : debugSliders) {
        AudioMixerDebugSlider& row = *ref;
        const int depth = depths[row.mixerGroup.get()];
        const bool tinted = depth >= 1 && depth <= static_cast<int>(mixerColors.size());
        if (engine::Image* image = row.color.get())
            image->color = tinted ? mixerColors[static_cast<std::size_t>(depth - 1)] : engine::Color::white();
    }
    slidersGenerated = true;
}

void AudioDebugPanel::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("panel", panel);
    f("disabled", disabled);
    f("sliderTemplate", sliderTemplate);
    f("sliderHolder", sliderHolder);
    f("mixerColors", mixerColors);
    engine::DescribeMixerGroup(f, "masterMixerGroup", masterMixerGroup);
    engine::DescribeMixerGroups(f, "mixerGroups", mixerGroups);
}

}  // namespace game
