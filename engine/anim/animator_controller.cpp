/*
 * Names the fields of a controller and of the records nested in it, each under its key in the
 * asset. A record lists only its own fields and passes its nested lists on to the same Fields
 * object. The clip is the one member that isn't passed directly.
 */
#include "engine/anim/animator_controller.hpp"

#include <optional>

#include "engine/reflect/fields.hpp"

namespace engine {

void AnimatorControllerParameter::Describe(Fields& f) {
    f("name", name);
    f("type", type);
    f("defaultFloat", defaultFloat);
    f("defaultInt", defaultInt);
    f("defaultBool", defaultBool);
}

void AnimatorCondition::Describe(Fields& f) {
    f("mode", mode);
    f("parameter", parameter);
    f("threshold", threshold);
}

void AnimatorStateTransition::Describe(Fields& f) {
    f("destination", destination);
    f("conditions", conditions);
    f("hasExitTime", hasExitTime);
    f("exitTime", exitTime);
    f("duration", duration);
}

void AnimatorState::Describe(Fields& f) {
    f("name", name);
    // Through a copy: the state shares its clip, which nothing changes once it is made.
    std::optional<AnimationClip> authored;
    if (clip) authored.emplace(*clip);
    f("clip", authored);
    // A state without a clip passes an empty optional, and one still empty afterwards clears the
    // pointer. Otherwise each call makes a new clip, even when no field changed, so a raw pointer
    // into the old clip lasts only while something else shares it.
    if (authored) {
        clip = std::make_shared<const AnimationClip>(std::move(*authored));
    } else {
        clip.reset();
    }
    f("speed", speed);
    f("speedParameter", speedParameter);
    f("blendParameter", blendParameter);
    f("transitions", transitions);
}

void AnimatorControllerLayer::Describe(Fields& f) {
    f("name", name);
    f("defaultWeight", defaultWeight);
    f("states", states);
    f("defaultState", defaultState);
    f("anyStateTransitions", anyStateTransitions);
    f("mask", mask);
}

void AnimatorController::Describe(Fields& f) {
    f("parameters", parameters);
    f("layers", layers);
}

}  // namespace engine
