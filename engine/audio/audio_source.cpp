/*
 * Keeps the playback state of one source: an optional main voice, a list of one-shots and a pause
 * flag shared by both. Play and PlayOneShot only create voices; the sound is made by AudioOutput,
 * which reads them each frame and then calls Advance to move them on and drop the finished ones.
 * OnEnable and OnDisable tie the source to that output.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_output.hpp"
#include "engine/audio/mixer_group_field.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

namespace {
[[maybe_unused]] const bool AUDIO_SOURCE_REGISTERED = ComponentTypes::Register<AudioSource>("AudioSource");
}  // namespace

void AudioSource::Describe(Fields& f) {
    Component::Describe(f);
    f("clip", clip);
    f("loop", loop);
    f("playOnAwake", playOnAwake);
    f("volume", volume);
    f("pitch", pitch);
    f("spatialBlend", spatialBlend);
    f("rolloffMode", rolloffMode);
    f("minDistance", minDistance);
    f("maxDistance", maxDistance);
    f("customRolloffCurve", customRolloffCurve);
    f("spread", spread);
    f("dopplerLevel", dopplerLevel);
    DescribeMixerGroup(f, "outputAudioMixerGroup", outputAudioMixerGroup);
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Can't play a disabled audio source", this);
        return;
    }
    // The new id marks a restart as a different voice from the one it replaces, even with the same
    // clip.
    main_ = Voice{AudioOutput::Get().NextVoiceId(), clip, 0.0, 1.0f};
    paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Can't play a disabled audio source", this);
        return;
    }
    oneShots_.push_back(Voice{AudioOutput::Get().NextVoiceId(), std::move(oneShot), 0.0, volumeScale});
    // The pause flag covers the whole source, so a one-shot also resumes a paused main voice.
    paused_ = false;
}

void AudioSource::Stop() {
    main_.reset();
    oneShots_.clear();
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    return !paused_ && (main_ || !oneShots_.empty());
}

float AudioSource::time() const {
    return main_ ? static_cast<float>(main_->time) : 0.0f;
}

void AudioSource::Advance(double seconds) {
    if (paused_ || pitch <= 0.0f) return;
    // Steps are in clip seconds: 0.02 s at pitch 1.5 moves a voice by 0.03 s.
    double step = seconds * pitch;
    if (main_) {
        main_->time += step;
        double length = main_->clip->length();
        if (main_->time >= length) {
            if (loop && length > 0.0) {
                // Keeps the overshoot so the loop stays in time: 2.05 s in a 2 s clip becomes
                // 0.05. A clip of zero length ends instead, as it has no remainder to take.
                main_->time = std::fmod(main_->time, length);
            } else {
                main_.reset();
            }
        }
    }
    for (Voice& v : oneShots_) v.time += step;
    std::erase_if(oneShots_, [](const Voice& v) { return v.time >= v.clip->length(); });
}

float AudioSource::DistanceGain(float distance) const {
    return RolloffGain(rolloffMode, minDistance, maxDistance, customRolloffCurve, distance);
}

float AudioSource::audibleVolume() const {
    if (!isPlaying() || pitch <= 0.0f) return 0.0f;
    // The loudest voice counts, not the sum: one-shots at 0.4 and 0.7 give 0.7, and a main voice
    // counts as 1.
    float loudest = main_ ? 1.0f : 0.0f;
    for (const Voice& v : oneShots_) loudest = std::max(loudest, v.volumeScale);
    float heard = std::clamp(volume, 0.0f, 1.0f) * loudest;
    float distance = math::Distance(AudioOutput::Get().listenerPosition(), transform()->position());
    heard *= math::Lerp(1.0f, DistanceGain(distance), std::clamp(spatialBlend, 0.0f, 1.0f));
    if (outputAudioMixerGroup) heard *= outputAudioMixerGroup->gain();
    return heard;
}

AudioSource::~AudioSource() {
    // Find instead of Get, because a source may be freed when no engine or output exists.
    if (AudioOutput* output = AudioOutput::Find()) output->Remove(this);
}

void AudioSource::OnEnable() {
    AudioOutput::Get().Add(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Drops the voices and the pause, so a source enabled again doesn't pick up where it left off.
    Stop();
    AudioOutput::Get().Remove(this);
}

}  // namespace engine
