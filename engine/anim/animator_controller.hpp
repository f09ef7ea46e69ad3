#pragma once
// An authored animator controller: parameters with their kinds and defaults, and layers
// of states joined by transitions. Shared between every animator that uses it and never
// changed by them; the kind of a parameter belongs to its controller, so one name may be
// a trigger here and a bool in another controller.
//
// An asset of its own, "Name.controller.json" at the address "Name", holding the fields
// that the Describe functions below declare (kinds and modes by their numbers), each
// state with its clip:
//   {"parameters": [{"name": "Jump", "type": 9}],
//    "layers": [{"name": "Base", "states": [
//        {"name": "Idle", "clip": {"length": 1, "loop": true},
//         "transitions": [{"destination": "Jump", "conditions": [{"mode": 1, "parameter": "Jump"}]}]},
//        {"name": "Jump", "clip": {"length": 0.5, "events": [{"time": 0.4, "functionName": "Land"}]},
//         "transitions": [{"destination": "Idle", "hasExitTime": true, "exitTime": 1}]}]}]}
// A clip may carry "curves" (per bone "path": "position", "rotation" and "scale" keys of
// {"time", "value"}) and a "rootMotion" ("position" and "yaw" keys); a layer may carry a
// "mask" of bone paths. Loading also reports the names that find nothing: destinations,
// default states, the parameters of conditions and speeds; and keys out of time order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.hpp"
#include "engine/core/object.hpp"

namespace engine {

class Fields;

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;

    void Describe(Fields& f);
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;

    void Describe(Fields& f);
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

    void Describe(Fields& f);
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

    void Describe(Fields& f);
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    std::vector<AnimatorState> states;
    // The state the layer enters at start, by name; the first state when empty.
    std::string defaultState;
    // Transitions checked from whatever state is current, before the state's own.
    std::vector<AnimatorStateTransition> anyStateTransitions;
    // The bone paths (each with the bones under it) this layer poses; every bone when empty.
    std::vector<std::string> mask;

    void Describe(Fields& f);
};

class AnimatorController final : public Object {
  public:
    static constexpr std::string_view ASSET_KIND = "AnimatorController";

    AnimatorController() = default;
    explicit AnimatorController(std::string controllerName) : controllerName_(std::move(controllerName)) {}
    const std::string& name() const override { return controllerName_; }

    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    void Describe(Fields& f);

  private:
    std::string controllerName_;
};

}  // namespace engine
