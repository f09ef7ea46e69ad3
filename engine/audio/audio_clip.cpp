#include "engine/audio/audio_clip.hpp"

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
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), lengthSamples, channels, frequency));
}

}  // namespace engine
