#include "engine/anim/animation_clip.hpp"

#include <algorithm>
#include <cmath>

#include "engine/reflect/fields.hpp"

namespace engine {

void AnimationEvent::Describe(Fields& f) {
    f("time", time);
    f("functionName", functionName);
    f("stringParameter", stringParameter);
    f("floatParameter", floatParameter);
    f("intParameter", intParameter);
}

void AnimationClip::Describe(Fields& f) {
    f("name", clipName_);
    f("length", length);
    f("loop", loop);
    f("events", events);
    f("rootVelocity", rootVelocity);
    f("rootTurnRate", rootTurnRate);
    f("curves", curves);
    f("rootMotion", rootMotion);
}

namespace {
float SafeLength(float length) {
    return length > 0.0f ? length : 1.0f;
}

// The curve's value at a clock time, counting the travel of every whole loop before it.
template <class Keys, class Value>
Value Travelled(const AnimationClip& clip, const Keys& keys, float seconds, const Value& zero) {
    if (keys.empty()) return zero;
    if (!clip.loop) return Sample(keys, seconds, zero);
    float length = SafeLength(clip.length);
    float loops = std::floor(seconds / length);
    Value perLoop = Sample(keys, length, zero) - Sample(keys, 0.0f, zero);
    return perLoop * loops + Sample(keys, seconds - loops * length, zero);
}
}  // namespace

float AnimationClip::SampleTime(float seconds) const {
    float clipLength = SafeLength(length);
    if (!loop) return std::clamp(seconds, 0.0f, clipLength);
    float wrapped = std::fmod(seconds, clipLength);
    return wrapped < 0.0f ? wrapped + clipLength : wrapped;
}

Vector3 AnimationClip::RootDisplacement(float from, float to) const {
    const Vector3 zero(0.0f);
    return rootVelocity * (to - from) + Travelled(*this, rootMotion.position, to, zero) -
           Travelled(*this, rootMotion.position, from, zero);
}

float AnimationClip::RootTurn(float from, float to) const {
    return rootTurnRate * (to - from) + Travelled(*this, rootMotion.yaw, to, 0.0f) -
           Travelled(*this, rootMotion.yaw, from, 0.0f);
}

}  // namespace engine
