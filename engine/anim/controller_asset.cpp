// The animator controller as an asset kind, "Name.controller.json" at the address "Name", and the
// content check of the bone paths that the animators of a template play.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/assets/asset_field_reading.hpp"
#include "engine/assets/asset_kinds.hpp"
#include "engine/assets/content_check.hpp"
#include "engine/reflect/content_problems.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

namespace {
using Type = AnimatorControllerParameterType;

// With `floatOnly`, a parameter of the right name but another kind counts as lacking, since a
// speed can only follow a float.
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
    // Looks only at the items ahead of `i`, so the first holder of a name passes and each later
    // one is reported: for A, B, A only index 2 is.
    return std::any_of(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(i),
                       [&](const T& other) { return other.name == items[i].name; });
}

// The animator passes over names that find nothing; here they are reported.
void CheckTransitions(const AnimatorController& c, const AnimatorControllerLayer& layer,
                      const std::vector<AnimatorStateTransition>& transitions, const std::string& at,
                      AssetLoadContext& load) {
    // `at` is the field path of the list, so a problem points at its exact place in the asset,
    // such as "layers[0].states[1].transitions[2].destination". A destination is looked up on its
    // own layer only, as states of other layers can't be reached.
    for (std::size_t t = 0; t < transitions.size(); ++t) {
        const AnimatorStateTransition& transition = transitions[t];
        std::string here = at + "[" + std::to_string(t) + "]";
        if (!HasState(layer, transition.destination))
            load.Problem(here + ".destination", "no state '" + transition.destination + "' on the layer");
        for (std::size_t k = 0; k < transition.conditions.size(); ++k) {
            const std::string& parameter = transition.conditions[k].parameter;
            // A parameter of any kind will do here; only its name is looked up.
            if (!HasParameter(c, parameter, false)) {
                load.Problem(here + ".conditions[" + std::to_string(k) + "].parameter",
                             "no parameter '" + parameter + "'");
            }
        }
    }
}

template <class Key>
void CheckKeyOrder(const std::vector<Key>& keys, const std::string& at, AssetLoadContext& load) {
    // Starts at the second key, so lists of none or one pass. Equal times are allowed, as they
    // make a step in the value. Only the first break of a list is reported: times 0, 2, 1, 0.5
    // give one problem, at index 2.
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

// Goes through the whole controller without stopping at a problem, so one load reports everything
// that is wrong with its names and keys. Parameter names must differ across the controller, state
// names only within their layer.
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
        // An empty name is no mistake here: the layer then starts in its first state.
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
            // A state may come without a clip, and then has no keys to check.
            if (state.clip) CheckCurves(*state.clip, here + ".clip", load);
        }
        CheckTransitions(c, layer, layer.anyStateTransitions, at + ".anyStateTransitions", load);
    }
}

// The fields must be read before the names can be checked against each other. A failed read gives
// no controller, while the problems CheckNames finds don't hold back the result here: the
// controller is still returned.
std::shared_ptr<Object> LoadController(AssetLoadContext& load) {
    auto controller = std::make_shared<AnimatorController>(load.address());
    if (!load.ReadFields(*controller)) return nullptr;
    CheckNames(*controller, load);
    return controller;
}

// The animator passes over a curve or mask whose path finds no bone, so a renamed bone would
// silently stop moving; the content check refuses such a path in the tree that holds it.
void CheckBonePaths(const Animator& animator, const std::string& at, const std::string& file,
                    ContentProblems& problems) {
    const AnimatorController* controller = animator.controller().get();
    const Transform* root = animator.transform();
    // Without a controller there are no paths to look up, and without a transform nowhere to look
    // for them.
    if (!controller || !root) return;
    // Shared by all layers, masks and clips of this animator, so a path missing from many clips is
    // reported once, under the first user found. A layer's mask is checked before its clips, so it
    // is the one named when both use the path.
    std::vector<std::string> reported;
    auto check = [&](const std::string& path, const std::string& user) {
        // An empty path means the animator's own object, which needs no lookup.
        if (path.empty() || root->Find(path) ||
            std::find(reported.begin(), reported.end(), path) != reported.end())
            return;
        reported.push_back(path);
        problems.Add(file, at,
                     user + " of the controller '" + controller->name() + "' names the bone '" + path +
                         "', which is not under the animator");
    };
    for (const AnimatorControllerLayer& layer : controller->layers) {
        for (const std::string& path : layer.mask) check(path, "the mask of the layer '" + layer.name + "'");
        for (const AnimatorState& state : layer.states) {
            if (!state.clip) continue;
            for (const BoneCurve& curve : state.clip->curves)
                check(curve.path, "the clip of '" + state.name + "'");
        }
    }
}

// Walks the tree depth first, a node's own animators before its children. `at` grows by one object
// name per level, such as "Hero/Body/Hand", to tell where the animator sits. Every animator on a
// node is checked against the tree below that node, so the same controller can pass on one object
// and fail on another.
void CheckAnimatorsUnder(const Transform& node, const std::string& at, const std::string& file,
                         ContentProblems& problems) {
    for (const Animator* animator : node.gameObject()->GetComponents<Animator>())
        CheckBonePaths(*animator, at, file, problems);
    for (const Transform* child : node.children())
        CheckAnimatorsUnder(*child, at + "/" + child->gameObject()->name(), file, problems);
}

// Takes assets of every kind, and passes over those that aren't a scene object. The place reported
// starts with the root's own name.
void CheckTemplateAnimators(const Object& asset, const std::string& file, ContentProblems& problems) {
    if (const auto* root = dynamic_cast<const SceneObject*>(&asset))
        CheckAnimatorsUnder(*root->transform(), root->name(), file, problems);
}

// The two constants exist for their initialisers, which register the check and the asset kind
// during static initialisation. Nothing reads their values, hence the attribute. Other source
// files may not be initialised yet at that point, so the registering functions can't rely on
// globals set up elsewhere.
[[maybe_unused]] const bool TEMPLATE_ANIMATOR_CHECK_REGISTERED = RegisterAssetCheck(&CheckTemplateAnimators);

[[maybe_unused]] const bool ANIMATOR_CONTROLLER_KIND_REGISTERED = AssetKinds::Register(
    {std::string(AnimatorController::ASSET_KIND), ".controller.json", true, &LoadController});
}  // namespace

}  // namespace engine
