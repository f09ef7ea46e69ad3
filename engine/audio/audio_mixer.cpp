/*
 * Keeps a tree of mixer groups whose values are set and read through exposed names. The mixer owns
 * the groups in one list that starts with the root, and AddGroup appends each new group after its
 * parent. Groups are handed out as pointers that share ownership of the whole mixer, so the plain
 * pointers between groups stay good while any such handle lives. Volumes are stored in decibels
 * and turned into a factor when gain() is asked.
 */
#include "engine/audio/audio_mixer.hpp"

#include <algorithm>

#include "engine/audio/audio_mix.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
constexpr float SILENT_DECIBELS = -80.0f;

// Both cutoffs share one range, whose ends are the values at which MixInto leaves the filter out:
// 22000 for the low pass, 10 for the high pass.
float ClampTo(AudioMixerValue which, float value) {
    if (which == AudioMixerValue::Volume) return std::clamp(value, SILENT_DECIBELS, 20.0f);
    return std::clamp(value, 10.0f, 22000.0f);
}

// A group counts as within itself, which puts the group that was found into the result of
// FindMatchingGroups.
bool IsWithin(const AudioMixerGroup* group, const AudioMixerGroup* ancestor) {
    for (; group; group = group->parent()) {
        if (group == ancestor) return true;
    }
    return false;
}
}  // namespace

AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixerGroup* parent, AudioMixer* mixer)
    : name_(std::move(name)), parent_(parent), mixer_(mixer) {}

std::string AudioMixerGroup::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

float AudioMixerGroup::Get(AudioMixerValue value) const {
    switch (value) {
        case AudioMixerValue::Volume:
            return volume_;
        case AudioMixerValue::LowPassCutoff:
            return lowPassCutoff_;
        case AudioMixerValue::HighPassCutoff:
            return highPassCutoff_;
    }
    return 0.0f;
}

float AudioMixerGroup::gain() const {
    float factor = 1.0f;
    // Multiplying factors adds decibels: -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01,
    // or -40 dB. One silent group mutes all below it.
    for (const AudioMixerGroup* g = this; g; g = g->parent_) {
        factor *= DecibelsToGain(g->volume_);
        if (factor == 0.0f) return 0.0f;
    }
    return factor;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    // Made here so that groups_ is never empty when FindMatchingGroups reads its front.
    groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup("Master", nullptr, this)));
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    // The mixer has to be held by a shared pointer from the start, because Share calls
    // shared_from_this.
    return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Share(AudioMixerGroup* group) {
    // The aliasing constructor points at the group but counts references on the mixer, so the
    // group is never deleted through this pointer.
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), group);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, AudioMixerGroup& parent) {
    if (!Owns(parent)) {
        Log::Error(Log::Format("Mixer '{0}' can't add '{1}' under a group of another mixer", name_, name));
        return nullptr;
    }
    groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(std::move(name), &parent, this)));
    return Share(groups_.back().get());
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view path) {
    const std::string rootPrefix = groups_.front()->name() + "/";
    const AudioMixerGroup* found = nullptr;
    for (const auto& group : groups_) {
        std::string full = group->path();
        // The root's name may be left out: "Master/Music" and "Music" find the same group, but
        // part of a name finds nothing. Where two groups have the same path, the one added first
        // wins.
        if (full == path ||
            (full.starts_with(rootPrefix) && std::string_view(full).substr(rootPrefix.size()) == path)) {
            found = group.get();
            break;
        }
    }
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    if (!found) return out;
    for (const auto& group : groups_) {
        if (IsWithin(group.get(), found)) out.push_back(Share(group.get()));
    }
    return out;
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view name) const {
    for (const Exposed& e : exposed_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

bool AudioMixer::ExposeParameter(std::string name, AudioMixerGroup& group, AudioMixerValue value) {
    // The ownership test matters because a plain pointer to the group is stored; a name already in
    // use keeps its first meaning.
    if (!Owns(group) || FindExposed(name)) return false;
    exposed_.push_back({std::move(name), &group, value});
    return true;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const Exposed* e = FindExposed(name);
    if (!e) return false;
    // A value out of range is pulled in and still counts as set: a volume of 30 is stored as 20.
    float clamped = ClampTo(e->value, value);
    switch (e->value) {
        case AudioMixerValue::Volume:
            e->group->volume_ = clamped;
            break;
        case AudioMixerValue::LowPassCutoff:
            e->group->lowPassCutoff_ = clamped;
            break;
        case AudioMixerValue::HighPassCutoff:
            e->group->highPassCutoff_ = clamped;
            break;
    }
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Exposed* e = FindExposed(name);
    // An unknown name leaves `value` untouched. For a known one the caller gets the stored,
    // clamped number, which may differ from the one passed to SetFloat.
    if (!e) return false;
    value = e->group->Get(e->value);
    return true;
}

}  // namespace engine
