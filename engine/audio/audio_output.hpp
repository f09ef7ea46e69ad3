#pragma once
// The audio output of one engine. Before Update it plays every active source's voices forward
// by real frame time, so a source reads idle once its clip has played out, also while the
// game is paused. What plays is mixed (audio_mix.hpp): into a WAV file while recording, and
// to the sound card once its device is open; without either nothing is heard. The listener
// sits at the main camera.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/voice_exchange.hpp"
#include "engine/audio/wav_file.hpp"
#include "engine/core/math.hpp"
#include "engine/runtime/system.hpp"

namespace engine {

class AudioDevice;
class AudioSource;

class AudioOutput final : public System {
  public:
    AudioOutput();
    ~AudioOutput() override;

    SystemRank rank() const override { return SystemRank::AudioOutput; }
    // The current engine's output.
    static AudioOutput& Get();
    // The same, or null when no engine is running or it has no output yet.
    static AudioOutput* Find();

    // Seconds of sound played since the engine started: monotonic, unaffected by the time
    // scale and by pauses.
    double dspTime() const;
    int outputSampleRate() const { return SAMPLE_RATE; }
    // At the main camera, or the world origin without one.
    Vector3 listenerPosition() const;

    // Writes the mix from now on into the file (stereo 16-bit at the output's rate), sound
    // for every frame's real time; closed with the output. False, logged, when the file can't
    // be created.
    bool RecordTo(const std::filesystem::path& file);
    // Opens the sound card; false, with the reason logged, when there is none.
    bool OpenDevice();
    bool deviceOpen() const { return device_ != nullptr; }

    // Active and enabled sources register themselves; they also leave when freed without
    // being disabled (with a scene that is unloaded under them).
    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    // Tells the voices apart across frames.
    std::uint64_t NextVoiceId() { return ++lastVoiceId_; }

    void EarlyUpdate() override;

  private:
    static constexpr int SAMPLE_RATE = 44100;
    void TakeSnapshot(VoiceSnapshot& snapshot) const;
    void Record(const VoiceSnapshot& snapshot, double seconds);

    std::vector<AudioSource*> sources_;
    std::uint64_t lastVoiceId_ = 0;
    VoiceExchange exchange_;
    std::unique_ptr<AudioDevice> device_;
    WavWriter recording_;
    std::optional<VoiceMixer> recorder_;
    double recordedSeconds_ = 0.0;
    long recordedFrames_ = 0;
    std::vector<float> block_;
};

}  // namespace engine
