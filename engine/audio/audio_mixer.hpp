#pragma once
// A mixer: groups in a tree under "Master", each with a volume in decibels and the cutoffs
// of a low-pass and a high-pass filter, and float parameters exposed by name that drive
// those values. A group handed out keeps its mixer alive. Authored mixers are
// "Name.mixer.json" files loaded by address (audio_mixer_asset.cpp).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {

class AudioMixer;

// The group values an exposed parameter can drive, with their ranges.
enum class AudioMixerValue {
    Volume,          // decibels, -80 (silent) to 20, default 0
    LowPassCutoff,   // hertz, 10 to 22000, default 22000 (open)
    HighPassCutoff,  // hertz, 10 to 22000, default 10 (open)
};

class AudioMixerGroup final : public Object {
  public:
    const std::string& name() const override { return name_; }
    // Names from the root down, "Master/Music/Loops".
    std::string path() const;
    AudioMixerGroup* parent() const { return parent_; }
    AudioMixer& audioMixer() const { return *mixer_; }

    float Get(AudioMixerValue value) const;
    // The linear volume factor of this group and every group above it; a group at -80 dB
    // silences everything below it.
    float gain() const;

  private:
    friend class AudioMixer;
    AudioMixerGroup(std::string name, AudioMixerGroup* parent, AudioMixer* mixer);

    std::string name_;
    AudioMixerGroup* parent_;
    AudioMixer* mixer_;
    float volume_ = 0.0f;
    float lowPassCutoff_ = 22000.0f;
    float highPassCutoff_ = 10.0f;
};

class AudioMixer final : public Object, public std::enable_shared_from_this<AudioMixer> {
  public:
    static constexpr std::string_view ASSET_KIND = "AudioMixer";

    // A mixer with its "Master" group.
    static std::shared_ptr<AudioMixer> Create(std::string name);

    const std::string& name() const override { return name_; }
    std::shared_ptr<AudioMixerGroup> master() { return Share(groups_.front().get()); }
    // Null (logged) when the parent belongs to another mixer.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, AudioMixerGroup& parent);
    // The group named by its path from the root ("Master/Music") or from below it ("Music"),
    // followed by its descendants in the order they were added; empty for an unknown path.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view path);

    // False when the name is taken or the group belongs to another mixer.
    bool ExposeParameter(std::string name, AudioMixerGroup& group, AudioMixerValue value);
    // Both tell whether the parameter exists; a set value is clamped to its range.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;

  private:
    struct Exposed {
        std::string name;
        AudioMixerGroup* group;
        AudioMixerValue value;
    };

    explicit AudioMixer(std::string name);
    std::shared_ptr<AudioMixerGroup> Share(AudioMixerGroup* group);
    bool Owns(const AudioMixerGroup& group) const { return group.mixer_ == this; }
    const Exposed* FindExposed(std::string_view name) const;

    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;  // the root first, each after its parent
    std::vector<Exposed> exposed_;
};

}  // namespace engine
