#pragma once
// The null audio output of one engine: it hears nothing, but it plays every active source's
// voices forward by real frame time before Update, so a source reads idle once its clip has
// played out, also while the game is paused. The listener sits at the main camera.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/runtime/system.hpp"

namespace engine {

class AudioSource;

class AudioOutput final : public System {
  public:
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

    // Active and enabled sources register themselves; they also leave when freed without
    // being disabled (with a scene that is unloaded under them).
    void Add(AudioSource* source);
    void Remove(AudioSource* source);

    void EarlyUpdate() override;

  private:
    static constexpr int SAMPLE_RATE = 48000;
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
