// Thirty humanoid skins from the shipped template (the full rig, its ragdoll bodies kinematic)
// animated by the shipped humanoid clips on two layers: the base layer always cross-fading
// from running to the air pose, an upper-body layer reloading over it through its mask. One
// evaluation of every animator (sampling, blending and writing the poses), timed per pawn.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/assets/asset_store.hpp"
#include "engine/assets/content_catalogue.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/content_problems.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"

namespace {

constexpr int PAWNS = 30;
constexpr float FRAME = 1.0f / 60.0f;

const engine::AnimatorState* StateOf(const engine::AnimatorController& c, const std::string& name) {
    for (const engine::AnimatorControllerLayer& layer : c.layers) {
        for (const engine::AnimatorState& s : layer.states) {
            if (s.name == name) return &s;
        }
    }
    return nullptr;
}

// Running, fading to the air pose for as long as the benchmark runs; reloading above the hips.
std::shared_ptr<engine::AnimatorController> TwoLayers(const engine::AnimatorController& shipped) {
    const engine::AnimatorState* run = StateOf(shipped, "Locomotion");
    const engine::AnimatorState* air = StateOf(shipped, "Airborne");
    const engine::AnimatorState* reload = StateOf(shipped, "Reload");
    if (!run || !air || !reload) return nullptr;
    auto c = std::make_shared<engine::AnimatorController>("Bench");
    c->parameters = {{"Fall", engine::AnimatorControllerParameterType::Trigger}};
    engine::AnimatorControllerLayer base;
    base.states = {*run, *air};
    engine::AnimatorStateTransition fall;
    fall.destination = air->name;
    fall.conditions = {{engine::AnimatorConditionMode::If, "Fall"}};
    fall.duration = 1.0e9f;
    base.states[0].transitions = {fall};
    base.states[1].transitions.clear();
    engine::AnimatorControllerLayer upper;
    upper.mask = {"Hips/Belly"};
    upper.states = {*reload};
    auto looping = std::make_shared<engine::AnimationClip>(*reload->clip);
    looping->loop = true;
    upper.states[0].clip = looping;
    upper.states[0].transitions.clear();
    c->layers = {base, upper};
    return c;
}

void BM_AnimatePoses(benchmark::State& state) {
    engine::Log::SetEcho(false);
    {
        engine::Engine engine;
        engine::ContentCatalogue catalogue;
        engine::AssetStore store(catalogue);
        engine::ContentProblems problems;
        auto skinAt = catalogue.Locate("SoldierSkin");
        auto controllerAt = catalogue.Locate("Humanoid");
        std::shared_ptr<engine::Object> skin = skinAt ? store.Load(*skinAt, problems) : nullptr;
        std::shared_ptr<engine::Object> loaded = controllerAt ? store.Load(*controllerAt, problems) : nullptr;
        auto* shipped = dynamic_cast<engine::AnimatorController*>(loaded.get());
        auto* skinTemplate = dynamic_cast<engine::SceneObject*>(skin.get());
        std::shared_ptr<engine::AnimatorController> controller = shipped ? TwoLayers(*shipped) : nullptr;
        if (!skinTemplate || !controller) {
            state.SkipWithError("the SoldierSkin template or the Humanoid controller did not load");
            return;
        }
        std::vector<engine::Animator*> animators;
        for (int i = 0; i < PAWNS; ++i) {
            engine::SceneObject* copy = engine.Instantiate(
                skinTemplate, engine::Vector3(static_cast<float>(i) * 2.0f, 0, 0), engine::math::Identity);
            engine::Transform* model = copy ? copy->transform()->Find("Model") : nullptr;
            engine::Animator* animator =
                model ? model->gameObject()->GetComponent<engine::Animator>() : nullptr;
            if (!animator) {
                state.SkipWithError("the skin has no animated model");
                return;
            }
            animator->SetController(controller);
            animator->SetTrigger("Fall");
            animators.push_back(animator);
        }
        for (engine::Animator* a : animators) a->Evaluate(FRAME);  // binds the bones, starts the fade
        for (auto _ : state) {
            for (engine::Animator* a : animators) a->Evaluate(FRAME);
        }
        if (animators.front()->skeleton().size() == 0)
            state.SkipWithError("no clip bone was found on the skin");
        if (!animators.front()->IsInTransition(0)) state.SkipWithError("the cross-fade ended");
        state.counters["per_pawn"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * PAWNS,
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_AnimatePoses)->Unit(benchmark::kMicrosecond);

}  // namespace
