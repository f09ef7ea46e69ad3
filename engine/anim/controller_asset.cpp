// The animator controller as an asset kind: "Name.controller.json" at the address "Name".
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.hpp"
#include "engine/assets/asset_field_reading.hpp"
#include "engine/assets/asset_kinds.hpp"

namespace engine {

namespace {
using Type = AnimatorControllerParameterType;

bool HasParameter(const AnimatorController& c, const std::string& name, bool floatOnly) {
    return std::any_of(c.parameters.begin(), c.parameters.end(), [&](const AnimatorControllerParameter& p) {
        return p.name == name && (!floatOnly || p.type == Type::Float);
    });
}

bool HasState(const AnimatorControllerLayer& layer, const std::string& name) {
    return std::any_of(layer.states.begin(), layer.states.end(),
                       [&](const AnimatorState& s) { return s.name == name; });
}

// Two of one name make the name ambiguous.
template <class T>
bool NamedBefore(const std::vector<T>& items, std::size_t i) {
    return std::any_of(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(i),
                       [&](const T& other) { return other.name == items[i].name; });
}

// The animator passes over names that find nothing; here they are reported.
void CheckTransitions(const AnimatorController& c, const AnimatorControllerLayer& layer,
                      const std::vector<AnimatorStateTransition>& transitions, const std::string& at,
                      AssetLoadContext& load) {
    for (std::size_t t = 0; t < transitions.size(); ++t) {
        const AnimatorStateTransition& transition = transitions[t];
        std::string here = at + "[" + std::to_string(t) + "]";
        if (!HasState(layer, transition.destination))
            load.Problem(here + ".destination", "no state '" + transition.destination + "' on the layer");
        for (std::size_t k = 0; k < transition.conditions.size(); ++k) {
            const std::string& parameter = transition.conditions[k].parameter;
            if (!HasParameter(c, parameter, false)) {
                load.Problem(here + ".conditions[" + std::to_string(k) + "].parameter",
                             "no parameter '" + parameter + "'");
            }
        }
    }
}

template <class Key>
void CheckKeyOrder(const std::vector<Key>& keys, const std::string& at, AssetLoadContext& load) {
    for (std::size_t k = 1; k < keys.size(); ++k) {
        if (keys[k].time < keys[k - 1].time) {
            load.Problem(at + "[" + std::to_string(k) + "].time", "a key before the one ahead of it");
            return;
        }
    }
}

// Sampling searches the keys by time, so they must come in time order.
void CheckCurves(const AnimationClip& clip, const std::string& at, AssetLoadContext& load) {
    for (std::size_t i = 0; i < clip.curves.size(); ++i) {
        const BoneCurve& curve = clip.curves[i];
        std::string here = at + ".curves[" + std::to_string(i) + "]";
        CheckKeyOrder(curve.position, here + ".position", load);
        CheckKeyOrder(curve.rotation, here + ".rotation", load);
        CheckKeyOrder(curve.scale, here + ".scale", load);
    }
    CheckKeyOrder(clip.rootMotion.position, at + ".rootMotion.position", load);
    CheckKeyOrder(clip.rootMotion.yaw, at + ".rootMotion.yaw", load);
}

void CheckNames(const AnimatorController& c, AssetLoadContext& load) {
    for (std::size_t p = 0; p < c.parameters.size(); ++p) {
        if (NamedBefore(c.parameters, p)) {
            load.Problem("parameters[" + std::to_string(p) + "].name",
                         "another parameter is named '" + c.parameters[p].name + "'");
        }
    }
    for (std::size_t l = 0; l < c.layers.size(); ++l) {
        const AnimatorControllerLayer& layer = c.layers[l];
        std::string at = "layers[" + std::to_string(l) + "]";
        if (!layer.defaultState.empty() && !HasState(layer, layer.defaultState))
            load.Problem(at + ".defaultState", "no state '" + layer.defaultState + "' on the layer");
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            const AnimatorState& state = layer.states[s];
            std::string here = at + ".states[" + std::to_string(s) + "]";
            if (NamedBefore(layer.states, s))
                load.Problem(here + ".name", "another state of the layer is named '" + state.name + "'");
            if (!state.speedParameter.empty() && !HasParameter(c, state.speedParameter, true))
                load.Problem(here + ".speedParameter", "no float parameter '" + state.speedParameter + "'");
            CheckTransitions(c, layer, state.transitions, here + ".transitions", load);
            if (state.clip) CheckCurves(*state.clip, here + ".clip", load);
        }
        CheckTransitions(c, layer, layer.anyStateTransitions, at + ".anyStateTransitions", load);
    }
}

std::shared_ptr<Object> LoadController(AssetLoadContext& load) {
    auto controller = std::make_shared<AnimatorController>(load.address());
    if (!load.ReadFields(*controller)) return nullptr;
    CheckNames(*controller, load);
    return controller;
}

[[maybe_unused]] const bool ANIMATOR_CONTROLLER_KIND_REGISTERED = AssetKinds::Register(
    {std::string(AnimatorController::ASSET_KIND), ".controller.json", true, &LoadController});
}  // namespace

}  // namespace engine
