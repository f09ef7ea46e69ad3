#pragma once
// A sound source. Play starts the source's own clip as its main voice, replacing any
// earlier one; PlayOneShot adds a voice that neither cuts the main voice nor other
// one-shots. Voices advance by real playback time (also while the game is paused) at the
// source's pitch, and end with their clip unless the main voice loops.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_mix.hpp"
#include "engine/core/animation_curve.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource final : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;  // none: straight to the output
    bool loop = false;
    bool playOnAwake = true;  // plays the clip whenever the source becomes active and enabled
    float volume = 1.0f;      // 0..1
    // Playback speed; at 0 (or below) the voices are silent and stand still.
    float pitch = 1.0f;
    float spatialBlend = 0.0f;  // 0 flat, 1 fully positioned
    // Linear falls from full at minDistance to silent at maxDistance; Logarithmic is
    // minDistance / distance, held beyond maxDistance; Custom is the curve's value at
    // distance / maxDistance.
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AnimationCurve customRolloffCurve{{{0.0f, 1.0f, -1.0f, -1.0f}, {1.0f, 0.0f, -1.0f, -1.0f}}};
    float spread = 0.0f;  // degrees
    float dopplerLevel = 1.0f;

    // Restarts the main voice from the beginning and resumes a paused source. Nothing
    // happens without a clip; on an inactive or disabled source a warning is logged.
    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    // Makes room for that many one-shots at once, so that playing them allocates nothing
    // (a pool of sources reserves at set-up what it will play).
    void ReserveOneShots(std::size_t count) { oneShots_.reserve(count); }
    // Ends every voice.
    void Stop();
    void Pause() { paused_ = true; }
    void UnPause() { paused_ = false; }

    // A voice is active and the source is not paused.
    bool isPlaying() const;
    // The voices sounding or held by a pause: the main voice and the one-shots.
    int voiceCount() const { return (main_ ? 1 : 0) + static_cast<int>(oneShots_.size()); }
    // Seconds into the main voice's clip; 0 without one.
    float time() const;
    // What the output hears: volume at the listener after roll-off and the mixer groups'
    // gain, from the loudest voice; 0 while nothing is heard.
    float audibleVolume() const;

    // The settings above; the clip by address, the mixer group by its mixer's address and
    // its name (mixer_group_field.hpp).
    void Describe(Fields& f) override;

    ~AudioSource() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioOutput;
    void Advance(double seconds);
    float DistanceGain(float distance) const;

    struct Voice {
        std::uint64_t id = 0;
        std::shared_ptr<AudioClip> clip;
        double time = 0.0;
        float volumeScale = 1.0f;
    };
    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
};

}  // namespace engine
