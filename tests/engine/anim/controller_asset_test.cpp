/*
 * Feeds animator controllers written as JSON to the asset loader and to the content check. The
 * first test goes the whole way: controller and template enter the loader's catalogue, the
 * template is loaded and instantiated, and frames drive the animator through a jump whose event,
 * root motion and return to idle are read off the scene object. The other tests stop at
 * CheckContent, which needs no frame. Content goes in as memory entries, so a problem text starts
 * with "memory:" and the address.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/assets/asset_loader.hpp"
#include "engine/assets/content_check.hpp"
#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "support/engine_fixture.hpp"
#include "support/must.hpp"

namespace {

using namespace engine;
using testing_support::Must;

// Idle loops until the Jump trigger; Jump plays once, calls Land at 0.25 s, lifts the model's
// hips and moves it on by its root curve, and returns.
constexpr const char* JUMPER = R"({
    "parameters": [{"name": "Jump", "type": 9}, {"name": "Pace", "type": 1, "defaultFloat": 1}],
    "layers": [{"name": "Base", "defaultState": "Idle", "states": [
        {"name": "Idle", "clip": {"name": "idle", "length": 1, "loop": true},
         "transitions": [{"destination": "Jump", "conditions": [{"mode": 1, "parameter": "Jump"}]}]},
        {"name": "Jump", "speedParameter": "Pace",
         "clip": {"length": 0.5, "events": [{"time": 0.25, "functionName": "Land", "intParameter": 2}],
                  "curves": [{"path": "Hips", "position": [{"time": 0, "value": [0, 1, 0]}]}],
                  "rootMotion": {"position": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 3]}]}},
         "transitions": [{"destination": "Idle", "hasExitTime": true, "exitTime": 1}]}
    ]}]
})";

// Receives the clip's event. The list grows by one entry a call, so comparing it with {2} checks
// the argument and that the event came once.
class Feet final : public Component {
  public:
    void Land(int heaviness) { landings.push_back(heaviness); }
    std::vector<int> landings;
};

// Runs during static initialization, so "Feet" and its "Land" are known by name before a test
// starts. The && leaves the operations unregistered if the component's registration returns false.
[[maybe_unused]] const bool FEET =
    ComponentTypes::Register<Feet>("Feet") && Operations::Register<Feet>("Feet", {{"Land", &Feet::Land}});

class ControllerAsset : public testing_support::EngineTest {
  protected:
    // Checks one controller in a catalogue of its own, so entries from one case can't reach the
    // next. Callers compare the whole list, so an unexpected second problem fails a test just as a
    // missing one does.
    std::vector<std::string> Problems(const std::string& controller) {
        ContentCatalogue catalogue(dataDir_);
        catalogue.AddMemory("Broken", "AnimatorController", controller);
        ContentCheck check = CheckContent(catalogue);
        std::vector<std::string> texts;
        for (const ContentProblem& p : check.problems.all()) texts.push_back(p.Text());
        return texts;
    }
};

TEST_F(ControllerAsset, AnAuthoredAnimatorPlaysTheControllerAtItsAddress) {
    auto& loader = engine_->GetSystem<AssetLoader>();
    loader.catalogue().AddMemory("Jumper", "AnimatorController", JUMPER);
    loader.catalogue().AddMemory("Soldier", "Template", R"({"components": [
        {"type": "Animator", "fields": {"controller": "Jumper", "speed": 2, "applyRootMotion": true}},
        {"type": "Feet"}], "children": [{"name": "Hips"}]})");
    AssetHandle handle = loader.Load("Soldier");
    Frames(1);
    ASSERT_TRUE(handle.succeeded());
    SceneObject* soldier = Instantiate(handle.Result<SceneObject>());
    Animator& animator = Must(soldier->GetComponent<Animator>());
    EXPECT_EQ(Must(animator.controller().get()).name(), "Jumper");
    EXPECT_EQ(animator.GetCurrentStateName(0), "Idle");

    animator.SetTrigger("Jump");
    Frames(1, 0.0625f);
    AnimatorStateInfo jump = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(jump.IsName("Jump"));
    // The length is the clip's own 0.5 s; the animator's speed of 2 doesn't halve it.
    EXPECT_FLOAT_EQ(jump.length, 0.5f);
    // Four frames of 0.0625 s at speed 2, with Pace at its default 1, play 4 * 0.125 = 0.5 s: the
    // whole clip, which meets the exit time of 1. These steps are exact in binary, so no rounding
    // leaves the clip just short of its end.
    Frames(4, 0.0625f);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Idle");
    EXPECT_EQ(Must(soldier->GetComponent<Feet>()).landings, std::vector<int>{2});
    // The root curve runs from 0 to 3 along z and applyRootMotion passes it to the soldier's own
    // transform; the travel stays after the state has gone back to Idle.
    EXPECT_NEAR(soldier->transform()->position().z, 3.0f, 1e-4f);
    // Idle has no curves, so the hips are back at rest.
    EXPECT_EQ(Must(soldier->transform()->Find("Hips")).localPosition(), Vector3(0.0f));
}

TEST_F(ControllerAsset, NamesThatFindNothingAreReported) {
    struct Case {
        const char* what;
        const char* layer;
        const char* problem;
    };
    const Case cases[] = {
        {"a default state", R"({"defaultState": "Run", "states": [{"name": "Idle"}]})",
         "layers[0].defaultState: no state 'Run' on the layer"},
        {"a destination", R"({"states": [{"name": "Idle", "transitions": [{"destination": "Run"}]}]})",
         "layers[0].states[0].transitions[0].destination: no state 'Run' on the layer"},
        {"a condition's parameter",
         R"({"states": [{"name": "Idle"}], "anyStateTransitions": [{"destination": "Idle",
             "conditions": [{"mode": 1, "parameter": "Fire"}]}]})",
         "layers[0].anyStateTransitions[0].conditions[0].parameter: no parameter 'Fire'"},
        {"a speed parameter that isn't a float",
         R"({"states": [{"name": "Idle", "speedParameter": "Jump"}]})",
         "layers[0].states[0].speedParameter: no float parameter 'Jump'"},
        {"a second state of one name", R"({"states": [{"name": "Idle"}, {"name": "Idle"}]})",
         "layers[0].states[1].name: another state of the layer is named 'Idle'"},
        {"a bone key out of time order",
         R"({"states": [{"name": "Idle", "clip": {"curves": [{"path": "Hips",
             "rotation": [{"time": 0.5, "value": [0, 10, 0]}, {"time": 0.2, "value": [0, 0, 0]}]}]}}]})",
         "layers[0].states[0].clip.curves[0].rotation[1].time: a key before the one ahead of it"},
        {"a root key out of time order",
         R"({"states": [{"name": "Idle", "clip": {"rootMotion": {"yaw": [{"time": 1}, {"time": 0}]}}}]})",
         "layers[0].states[0].clip.rootMotion.yaw[1].time: a key before the one ahead of it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets the parameter Jump, of type 9. That leaves 'Fire' unfound and makes
        // 'Jump' a name that exists but has the wrong type for a speed.
        std::string controller =
            std::string(R"({"parameters": [{"name": "Jump", "type": 9}], "layers": [)") + c.layer + "]}";
        EXPECT_EQ(Problems(controller), std::vector<std::string>{std::string("memory:Broken: ") + c.problem});
    }
    // Of two equal names the second is the one reported, at index 1, and a controller without
    // layers adds no problem of its own.
    EXPECT_EQ(
        Problems(R"({"parameters": [{"name": "Jump"}, {"name": "Jump", "type": 9}]})"),
        std::vector<std::string>{"memory:Broken: parameters[1].name: another parameter is named 'Jump'"});
    EXPECT_EQ(Problems(JUMPER), std::vector<std::string>{});
}

// The animator passes over a path that finds no bone, so a bone renamed in the template would
// stop moving without a word; the content check names it.
TEST_F(ControllerAsset, TheContentCheckRefusesABonePathThatNamesNoBoneUnderTheAnimator) {
    struct Case {
        const char* what;
        const char* controller;
        const char* problem;  // empty: none
    };
    // In the first case Hips exists and Tail does not, so a path has to match down to its last
    // name, not just in part.
    const Case cases[] = {
        {"a clip's curve",
         R"({"layers": [{"states": [{"name": "Wag", "clip": {"curves": [{"path": "Hips/Tail",
             "rotation": [{"time": 0, "value": [0, 10, 0]}]}]}}]}]})",
         "memory:Dog: Dog/Model: the clip of 'Wag' of the controller 'Wagging' names the bone 'Hips/Tail', "
         "which "
         "is not under the animator"},
        {"a layer's mask",
         R"({"layers": [{"name": "Upper", "mask": ["Hips/Belly"], "states": [{"name": "Idle"}]}]})",
         "memory:Dog: Dog/Model: the mask of the layer 'Upper' of the controller 'Wagging' names the bone "
         "'Hips/Belly', which is not under the animator"},
        {"paths found under the animator's own object, not the template's root",
         R"({"layers": [{"mask": ["Hips"], "states": [{"name": "Sit", "clip": {"curves": [{"path": "Hips",
             "position": [{"time": 0, "value": [0, 0.5, 0]}]}]}}]}]})",
         ""},
        {"the animator's own object, by the empty path",
         R"({"layers": [{"states": [{"name": "Pop", "clip": {"curves": [{"path": "",
             "scale": [{"time": 0, "value": [0, 0, 1]}]}]}}]}]})",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContentCatalogue catalogue(dataDir_);
        catalogue.AddMemory("Wagging", "AnimatorController", c.controller);
        // The animator sits on Model, one level below the root, so 'Hips' resolves from there;
        // measured from Dog the same bone would be 'Model/Hips' and the third case would fail.
        catalogue.AddMemory("Dog", "Template", R"({"children": [{"name": "Model",
            "components": [{"type": "Animator", "fields": {"controller": "Wagging"}}],
            "children": [{"name": "Hips"}]}]})");
        ContentCheck check = CheckContent(catalogue);
        std::vector<std::string> texts;
        for (const ContentProblem& problem : check.problems.all()) texts.push_back(problem.Text());
        // An empty problem has to become an empty list; passed on as it is, it would expect one
        // problem with no text.
        EXPECT_EQ(texts, *c.problem ? std::vector<std::string>{c.problem} : std::vector<std::string>{});
    }
}

}  // namespace
