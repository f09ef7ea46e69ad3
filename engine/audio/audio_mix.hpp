#pragma once
// The software mix: pure functions over sample buffers. A voice is one clip playing at a rate
// (clip frames per output frame, from its pitch and the two sampling frequencies) with a gain
// per output channel and the filters of its mixer groups; the output is interleaved stereo.
#include <span>

#include "engine/core/math.hpp"

namespace engine {

class AnimationCurve;

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

// One-pole filter state of one voice, per channel.
struct VoiceFilterState {
    float lowPass[2] = {0.0f, 0.0f};
    float highPassIn[2] = {0.0f, 0.0f};
    float highPassOut[2] = {0.0f, 0.0f};
};

struct MixVoice {
    std::span<const float> samples;  // interleaved, `channels` per frame
    int channels = 1;
    double position = 0.0;  // in clip frames
    double rate = 1.0;      // clip frames per output frame
    bool loop = false;
    float gainLeft = 1.0f;
    float gainRight = 1.0f;
    // Cutoffs in hertz, open at 22000 and 10.
    float lowPassCutoff = 22000.0f;
    float highPassCutoff = 10.0f;
    VoiceFilterState filter;
};

// Adds the voice into `frames` stereo frames of `out` at the output's sampling frequency,
// linearly interpolated between clip frames, and moves its position on. False once the
// voice has played out (a looping voice never does).
bool MixInto(MixVoice& voice, std::span<float> out, int frames, int outputFrequency);

// Distance gain, 1 at or inside the minimum distance: Linear falls to 0 at the maximum
// distance; Logarithmic is minDistance / distance, held beyond the maximum; Custom is the
// curve at distance / maxDistance.
float RolloffGain(AudioRolloffMode mode, float minDistance, float maxDistance, const AnimationCurve& curve,
                  float distance);

struct StereoGains {
    float left = 1.0f;
    float right = 1.0f;
};
// Balance by where the source lies to the listener's right (-1 fully left, 1 fully right),
// weighted by the spatial blend: the far side falls off, the near side keeps full level, so
// a flat sound (blend 0) or one straight ahead plays at full level on both sides.
StereoGains Pan(const Vector3& listenerPosition, const Vector3& listenerRight, const Vector3& sourcePosition,
                float spatialBlend);

// Decibels to a linear factor; -80 dB and below is silence.
float DecibelsToGain(float decibels);

}  // namespace engine
