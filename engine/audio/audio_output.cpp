#include "engine/audio/audio_output.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/engine.hpp"

namespace engine {

AudioOutput& AudioOutput::Get() {
    return Engine::Current().GetSystem<AudioOutput>();
}

AudioOutput* AudioOutput::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSystem<AudioOutput>() : nullptr;
}

double AudioOutput::dspTime() const {
    return Time::realtimeSinceStartup();
}

Vector3 AudioOutput::listenerPosition() const {
    Camera* camera = Camera::main();
    return camera ? camera->transform()->position() : Vector3(0.0f);
}

void AudioOutput::Add(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioOutput::Remove(AudioSource* source) {
    std::erase(sources_, source);
}

void AudioOutput::EarlyUpdate() {
    double seconds = Time::unscaledDeltaTime();
    for (AudioSource* source : sources_) source->Advance(seconds);
}

}  // namespace engine
