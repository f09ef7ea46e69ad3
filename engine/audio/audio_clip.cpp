/*
 * Builds clips through factories that give null in place of an invalid clip, and makes generated
 * samples on demand. The overload taking samples and CreateMade both go through the Create that
 * takes a length, so the basic checks stand in one place, and then attach their samples or maker
 * to the finished clip.
 */
#include "engine/audio/audio_clip.hpp"

#include <limits>

#include "engine/core/log.hpp"

namespace engine {

AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency)
    : name_(std::move(name)), samples_(lengthSamples), channels_(channels), frequency_(frequency) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    if (lengthSamples < 0 || channels < 1 || frequency < 1) {
        Log::Error(
            Log::Format("Audio clip '{0}' needs a length of 0 or more, a channel and a frequency "
                        "(got {1} samples, {2} channels, {3} Hz)",
                        name, lengthSamples, channels, frequency));
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_shared, hence the plain new.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), lengthSamples, channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    // Fewer than one channel skips the remainder, which would divide by zero, and is refused by
    // the other Create. Seven samples in 2 channels leave one over and are refused here.
    if (channels >= 1 && samples.size() % static_cast<std::size_t>(channels) != 0) {
        Log::Error(Log::Format("Audio clip '{0}' has {1} samples, not whole frames of {2} channels", name,
                               samples.size(), channels));
        return nullptr;
    }
    const long frames = channels >= 1 ? static_cast<long>(samples.size()) / channels : 0;
    if (frames > std::numeric_limits<int>::max()) {
        Log::Error(Log::Format("Audio clip '{0}' is too long", name));
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip = Create(std::move(name), static_cast<int>(frames), channels, frequency);
    if (clip) clip->data_ = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateMade(std::string name, int lengthSamples, int frequency,
                                                 std::function<std::vector<float>()> make) {
    std::shared_ptr<AudioClip> clip = Create(std::move(name), lengthSamples, 1, frequency);
    if (clip) clip->make_ = std::move(make);
    return clip;
}

const std::vector<float>& AudioClip::data() const {
    if (make_) {
        data_ = make_();
        // Dropping the maker means it runs once, and frees what it captured.
        make_ = nullptr;
        // Cuts or pads with silence to the promised length; frames equal samples here because a
        // made clip is mono.
        data_.resize(static_cast<std::size_t>(samples_), 0.0f);
    }
    return data_;
}

}  // namespace engine
