#pragma once
// A clip of sound: its length in sample frames, channel count and sampling frequency, and its
// samples, interleaved, from -1 to 1. A clip without samples plays silently for its length.
// Authored clips are "Name.clip.json" files loaded by address (audio_clip_asset.cpp). Clips
// only exist shared: a source holds its clip by shared pointer.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {

class AudioClip final : public Object {
  public:
    static constexpr std::string_view ASSET_KIND = "AudioClip";

    // Null (with a logged error) for a negative length, no channels or no frequency.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);
    // A clip of these samples, as long as they are; null (logged) as above, or when the
    // samples do not fill whole frames.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency);
    // A mono clip whose samples are made the first time they are read, so that a clip loaded
    // and never heard (a test, a content check) costs nothing; `make` gives `lengthSamples`.
    static std::shared_ptr<AudioClip> CreateMade(std::string name, int lengthSamples, int frequency,
                                                 std::function<std::vector<float>()> make);

    const std::string& name() const override { return name_; }
    int samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Empty for a silent clip, else samples() * channels() values. Read on the game thread.
    const std::vector<float>& data() const;
    // Seconds.
    double length() const { return static_cast<double>(samples_) / frequency_; }

  private:
    AudioClip(std::string name, int lengthSamples, int channels, int frequency);

    std::string name_;
    int samples_;
    int channels_;
    int frequency_;
    mutable std::vector<float> data_;
    mutable std::function<std::vector<float>()> make_;
};

}  // namespace engine
