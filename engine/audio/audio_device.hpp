#pragma once
// The sound card, through SDL2's audio device: 44.1 kHz float stereo, mixed on SDL's audio
// thread from the newest voice snapshot the game thread published.
#include <memory>
#include <string>

#include "engine/audio/voice_exchange.hpp"

namespace engine {

class AudioDevice {
  public:
    // Null, with the reason in `error`, when no audio device opens. The exchange outlives the
    // device.
    static std::unique_ptr<AudioDevice> Open(VoiceExchange& exchange, int frequency, std::string& error);
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

  private:
    AudioDevice(VoiceExchange& exchange, int frequency);
    static void Fill(void* self, unsigned char* stream, int bytes);

    VoiceExchange& exchange_;
    VoiceMixer mixer_;
    unsigned int device_ = 0;
};

}  // namespace engine
