#pragma once
// How the voices reach the audio thread. Once a frame the game thread writes what plays into
// a free snapshot and publishes it; the audio thread takes the newest one when it next mixes.
// Three snapshots trade places through one atomic index, so neither side ever waits for the
// other, and each snapshot holds its clips alive for as long as the audio thread reads it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_mix.hpp"

namespace engine {

class AudioClip;

struct VoiceSnapshot {
    struct Voice {
        std::uint64_t id = 0;  // the same while the same voice plays on
        std::shared_ptr<const AudioClip> clip;
        MixVoice mix;
    };
    std::vector<Voice> voices;
};

class VoiceExchange {
  public:
    VoiceExchange();
    // The game thread's snapshot to fill, then to hand over with Publish.
    VoiceSnapshot& back() { return slots_[back_]; }
    void Publish();
    // On the audio thread: the newest published snapshot (the same one until another is).
    const VoiceSnapshot& TakeNewest();

  private:
    static constexpr int FRESH = 4;
    VoiceSnapshot slots_[3];
    int back_ = 0;
    int front_ = 1;
    std::atomic<int> middle_{2};
};

// The mix on the side that plays: its own voices, carried on from one snapshot to the next by
// their ids so that a voice keeps its position and filter between snapshots; a new voice
// starts where its snapshot says, and a voice left out ends.
class VoiceMixer {
  public:
    explicit VoiceMixer(int outputFrequency);
    void Follow(const VoiceSnapshot& snapshot);
    // Overwrites `frames` interleaved stereo frames of `out` with the mix, clamped to -1..1.
    void Render(std::span<float> out, int frames);

  private:
    struct Playing {
        std::uint64_t id;
        MixVoice mix;
        bool ended;
    };
    int outputFrequency_;
    std::vector<Playing> playing_;
    std::vector<Playing> next_;
};

}  // namespace engine
