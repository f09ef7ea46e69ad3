/*
 * Mixes voices into a stereo buffer and works out gains from distance, direction and decibels.
 * MixInto reads the clip at a fractional position, filters the result and adds it to what the
 * buffer already holds, so voices can be laid over one another. Position and filter state stay in
 * the voice, which lets a sound run on unbroken from one buffer to the next; the gain functions
 * keep no state.
 */
#include "engine/audio/audio_mix.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/animation_curve.hpp"

namespace engine {

namespace {
constexpr float SILENT_DECIBELS = -80.0f;
constexpr float OPEN_LOW_PASS = 22000.0f;
constexpr float OPEN_HIGH_PASS = 10.0f;

// The one-pole smoothing factor for a cutoff at a sampling frequency.
float PoleFactor(float cutoff, int frequency) {
    // The factor lies between 0 and 1 and grows with the cutoff: 1000 Hz at 44100 Hz gives an
    // omega of about 0.142 and a factor of about 0.125.
    float omega = 2.0f * std::numbers::pi_v<float> * cutoff / static_cast<float>(frequency);
    return omega / (omega + 1.0f);
}

float SampleAt(const MixVoice& voice, long frame, int channel, long frames) {
    // Interpolation asks for one frame past the last: a loop blends into its first frame, other
    // voices into silence.
    if (frame >= frames) {
        if (!voice.loop) return 0.0f;
        frame %= frames;
    }
    return voice.samples[static_cast<std::size_t>(frame * voice.channels + channel)];
}
}  // namespace

bool MixInto(MixVoice& voice, std::span<float> out, int frames, int outputFrequency) {
    const int channels = std::max(voice.channels, 1);
    const long clipFrames = static_cast<long>(voice.samples.size()) / channels;
    // A voice without a whole frame is finished at once, even a looping one; the wrapping further
    // down relies on a nonzero frame count.
    if (clipFrames == 0) return false;
    if (voice.rate <= 0.0) return voice.loop || voice.position < static_cast<double>(clipFrames);
    const bool lowPass = voice.lowPassCutoff < OPEN_LOW_PASS;
    const bool highPass = voice.highPassCutoff > OPEN_HIGH_PASS;
    const float lowFactor = lowPass ? PoleFactor(voice.lowPassCutoff, outputFrequency) : 1.0f;
    // The high pass keeps what a low pass at its cutoff takes away.
    const float highFactor =
        highPass ? 1.0f / (1.0f + PoleFactor(voice.highPassCutoff, outputFrequency)) : 1.0f;
    const int count = std::min(frames, static_cast<int>(out.size() / 2));
    VoiceFilterState& state = voice.filter;
    for (int i = 0; i < count; ++i) {
        if (voice.position >= static_cast<double>(clipFrames)) {
            if (!voice.loop) return false;
            // Keeps the fraction so that a loop stays in time: in a clip of 100 frames, position
            // 100.5 becomes 0.5.
            voice.position = std::fmod(voice.position, static_cast<double>(clipFrames));
        }
        const long frame = static_cast<long>(voice.position);
        const float along = static_cast<float>(voice.position - static_cast<double>(frame));
        float channel[2];
        for (int c = 0; c < 2; ++c) {
            // A mono clip feeds both sides; of a clip with more than two channels only the first
            // two are heard.
            const int from = std::min(c, channels - 1);
            float a = SampleAt(voice, frame, from, clipFrames);
            float b = SampleAt(voice, frame + 1, from, clipFrames);
            // At position 2.25, with 0.4 in frame 2 and 0.8 in frame 3, the sample is 0.5.
            float sample = a + (b - a) * along;
            if (lowPass) {
                state.lowPass[c] += lowFactor * (sample - state.lowPass[c]);
                sample = state.lowPass[c];
            }
            if (highPass) {
                state.highPassOut[c] = highFactor * (state.highPassOut[c] + sample - state.highPassIn[c]);
                state.highPassIn[c] = sample;
                sample = state.highPassOut[c];
            }
            channel[c] = sample;
        }
        out[static_cast<std::size_t>(2 * i)] += channel[0] * voice.gainLeft;
        out[static_cast<std::size_t>(2 * i + 1)] += channel[1] * voice.gainRight;
        voice.position += voice.rate;
    }
    return voice.loop || voice.position < static_cast<double>(clipFrames);
}

float RolloffGain(AudioRolloffMode mode, float minDistance, float maxDistance, const AnimationCurve& curve,
                  float distance) {
    if (mode == AudioRolloffMode::Custom) {
        float reach = distance / std::max(maxDistance, 1e-6f);
        return std::clamp(curve.Evaluate(reach), 0.0f, 1.0f);
    }
    // For a minimum of 2 and a maximum of 10, distance 4 gives 0.75 in linear mode and 0.5 in
    // logarithmic mode, which stays at 0.2 from 10 onwards.
    float near = std::max(0.0f, minDistance);
    if (distance <= near) return 1.0f;
    if (mode == AudioRolloffMode::Linear) {
        if (distance >= maxDistance || maxDistance <= near) return 0.0f;
        return (maxDistance - distance) / (maxDistance - near);
    }
    // Inverse distance, held beyond the maximum distance.
    return near / std::min(distance, std::max(near, maxDistance));
}

StereoGains Pan(const Vector3& listenerPosition, const Vector3& listenerRight, const Vector3& sourcePosition,
                float spatialBlend) {
    Vector3 toSource = sourcePosition - listenerPosition;
    float distance = glm::length(toSource);
    // A source on top of the listener has no direction to divide out, so both sides keep full
    // level.
    if (distance < 1e-4f) return {};
    float side = std::clamp(glm::dot(toSource / distance, listenerRight), -1.0f, 1.0f);
    side *= std::clamp(spatialBlend, 0.0f, 1.0f);
    // A source fully to the right at blend 0.5 has side 0.5: left plays at 0.5, right at 1.
    return {std::min(1.0f, 1.0f - side), std::min(1.0f, 1.0f + side)};
}

float DecibelsToGain(float decibels) {
    // The formula alone would still give 0.0001 at -80 dB; the cut makes it exactly 0, which
    // AudioMixerGroup::gain tests for.
    if (decibels <= SILENT_DECIBELS) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
