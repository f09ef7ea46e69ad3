#pragma once
// An animator controller whose triggers each lead, from any state, to a state of the same
// name, so the current state tells the last trigger taken; "Visible" is a bool.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"

namespace testing_support {

inline std::shared_ptr<engine::AnimatorController> TriggerController(
    const std::vector<std::string>& triggers) {
    auto controller = std::make_shared<engine::AnimatorController>("Widget");
    controller->parameters.push_back({"Visible", engine::AnimatorControllerParameterType::Bool});
    engine::AnimatorControllerLayer layer;
    layer.name = "Base";
    engine::AnimatorState entry;
    entry.name = "Entry";
    layer.states.push_back(entry);
    for (const std::string& trigger : triggers) {
        controller->parameters.push_back({trigger, engine::AnimatorControllerParameterType::Trigger});
        engine::AnimatorState state;
        state.name = trigger;
        layer.states.push_back(state);
        engine::AnimatorStateTransition to;
        to.destination = trigger;
        to.conditions.push_back({engine::AnimatorConditionMode::If, trigger});
        layer.anyStateTransitions.push_back(to);
    }
    controller->layers.push_back(layer);
    return controller;
}

// The state the animator's base layer is in.
inline const std::string& State(const engine::Animator& animator) {
    return animator.GetCurrentStateName(0);
}

}  // namespace testing_support
