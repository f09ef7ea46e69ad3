/*
 * Opens an SDL output and fills it from a callback on SDL's own thread. Each callback brings the
 * mixer up to date from the exchange before rendering. The destructor closes the device first, so
 * no callback can still be using the mixer when it is destroyed.
 */
#include "engine/audio/audio_device.hpp"

#include <SDL.h>

#include <span>

namespace engine {

AudioDevice::AudioDevice(VoiceExchange& exchange, int frequency) : exchange_(exchange), mixer_(frequency) {}

std::unique_ptr<AudioDevice> AudioDevice::Open(VoiceExchange& exchange, int frequency, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice(exchange, frequency));
    SDL_AudioSpec wanted{};
    wanted.freq = frequency;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &AudioDevice::Fill;
    wanted.userdata = device.get();
    SDL_AudioSpec got{};
    // The last 0 allows no change of format, so SDL converts if it must and Fill can count on
    // float stereo.
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device->device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device->device_, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Fill(void* self, unsigned char* stream, int bytes) {
    auto& device = *static_cast<AudioDevice*>(self);
    std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
    device.mixer_.Follow(device.exchange_.TakeNewest());
    // Two floats make a frame: 8192 bytes are 2048 floats, or 1024 frames.
    device.mixer_.Render(out, static_cast<int>(out.size() / 2));
}

}  // namespace engine
