#pragma once
// An authored animator controller: parameters with their kinds and defaults, and layers
// of states joined by transitions. Shared between every animator that uses it and never
// changed by them; the kind of a parameter belongs to its controller, so one name may be
// a trigger here and a bool in another controller.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.hpp"
#include "engine/core/object.hpp"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    // The state it leads to, by name on the same layer.
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition also waits until the source has played to that
    // normalised time (for a looping source below 1: each time a loop passes it).
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Seconds of cross-fade; the source stays current until it ends.
    float duration = 0.0f;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    // A float parameter multiplying the speed, when named.
    std::string speedParameter;
    // The parameter a blend of motions follows, kept as authored.
    std::string blendParameter;
    std::vector<AnimatorStateTransition> transitions;
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    std::vector<AnimatorState> states;
    // The state the layer enters at start, by name; the first state when empty.
    std::string defaultState;
    // Transitions checked from whatever state is current, before the state's own.
    std::vector<AnimatorStateTransition> anyStateTransitions;
};

class AnimatorController final : public Object {
  public:
    AnimatorController() = default;
    explicit AnimatorController(std::string controllerName) : controllerName_(std::move(controllerName)) {}
    const std::string& name() const override { return controllerName_; }

    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

  private:
    std::string controllerName_;
};

}  // namespace engine
