#include "engine/anim/animation_clip.hpp"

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
}

}  // namespace engine
