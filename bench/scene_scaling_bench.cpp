// How the engine's cost per object holds up as a scene grows from 1,000 to 50,000 objects:
// a frame with 1 % of the objects replaced (optionally with a sequence for every fifth
// object), unloading a scene, a frame with a finger held over a canvas, and spawning a
// template beside many roots. Each figure should stay flat across the sizes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/asset_store.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/platform/screen.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/sequence/sequence.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Data only: takes part in no phase.
class ScalePart : public engine::Component {
  public:
    int value = 0;
    void Describe(engine::Fields& f) override {
        Component::Describe(f);
        f("value", value);
    }
};

class ScaleMover : public engine::Component {
  public:
    void Update() override { distance_ += engine::Time::deltaTime(); }

  private:
    float distance_ = 0.0f;
};

engine::Sequence EveryFrame(long* steps) {
    for (;;) {
        ++*steps;
        co_yield nullptr;
    }
}

class ScaleLooper : public engine::Component {
  public:
    void Start() override { StartSequence(EveryFrame(&steps_)); }

  private:
    long steps_ = 0;
};

[[maybe_unused]] const bool TYPES_REGISTERED = engine::ComponentTypes::Register<ScalePart>("ScalePart");

// Picks the objects to replace without favouring either end of the scene.
class Picker {
  public:
    std::size_t Next(std::size_t bound) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::size_t>(state_ >> 33) % bound;
    }

  private:
    std::uint64_t state_ = 1;
};

// A root with a child under it; it moves when `updates`, and every fifth one runs a
// sequence when `sequences`.
engine::SceneObject* Spawn(engine::Scene& scene, int serial, bool updates, bool sequences) {
    engine::SceneObject* o = scene.CreateObject("mover");
    if (updates) o->AddComponent<ScaleMover>();
    o->AddComponent<ScalePart>();
    if (sequences && serial % 5 == 0) o->AddComponent<ScaleLooper>();
    scene.CreateObject("part", o->transform())->AddComponent<ScalePart>();
    return o;
}

void FillInert(engine::Scene& scene, int count) {
    for (int i = 0; i < count; ++i) scene.CreateObject("still")->AddComponent<ScalePart>();
}

// Arguments: objects, sequences and updates (0 or 1). Items are objects in the scene per
// frame. Without updates the frame is the engine's own bookkeeping; with them every object
// runs an Update, whose sweep over a scene larger than the caches costs more per object.
void BM_FrameWithChurn(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const bool sequences = state.range(1) != 0;
    const bool updates = state.range(2) != 0;
    const int churn = objects / 100;
    engine::Log::SetEcho(false);
    {
        engine::Engine engine;
        engine::Scene& scene = *engine.activeScene();
        std::vector<engine::SceneObject*> live;
        int serial = 0;
        for (; serial < objects; ++serial) live.push_back(Spawn(scene, serial, updates, sequences));
        engine.Step(FRAME);
        Picker picker;
        for (auto _ : state) {
            for (int i = 0; i < churn; ++i) {
                std::size_t at = picker.Next(live.size());
                engine.Destroy(live[at]);
                live[at] = Spawn(scene, serial++, updates, sequences);
            }
            engine.Step(FRAME);
        }
        state.SetItemsProcessed(state.iterations() * objects);
    }
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_FrameWithChurn)
    ->ArgsProduct({{1000, 50000}, {0, 1}, {0, 1}})
    ->ArgNames({"objects", "sequences", "updates"})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.2);

// Items are the objects unloaded.
void BM_UnloadScene(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    engine::Log::SetEcho(false);
    engine::Engine engine;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Scene* scene = engine.LoadScene("level", engine::LoadSceneMode::Additive);
        FillInert(*scene, objects);
        engine.Step(FRAME);
        state.ResumeTiming();
        engine.UnloadScene(scene);
        engine.Step(FRAME);
    }
    state.SetItemsProcessed(state.iterations() * objects);
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_UnloadScene)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond)->MinTime(0.2);

// One frame while a finger rests on the canvas beside its only raycast target, so the
// interface is asked about it every frame.
void BM_FrameWithFingerHeld(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    engine::Log::SetEcho(false);
    engine::Screen::SetResolution(1000, 2000, true);
    {
        engine::Engine engine;
        auto& feed = engine.GetSystem<engine::Input>().UseSource<engine::ScriptedInput>();
        FillInert(*engine.activeScene(), objects);
        engine::SceneObject* canvasObject = engine.activeScene()->CreateObject("Canvas");
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->referenceResolution = {1000.0f, 2000.0f};
        canvas->Refresh();
        engine::SceneObject* button = engine.activeScene()->CreateObject("button", canvasObject->transform());
        button->AddComponent<engine::RectTransform>()->SetSizeDelta({200.0f, 100.0f});
        button->AddComponent<engine::Image>();
        feed.Press(0, {100.0f, 100.0f});
        engine.Step(FRAME);
        engine.Step(FRAME);
        if (engine.GetSystem<engine::Input>().touches().size() != 1)
            state.SkipWithError("the finger is not down");
        for (auto _ : state) engine.Step(FRAME);
    }
    engine::Screen::Reset();
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_FrameWithFingerHeld)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond)->MinTime(0.2);

// A template of 10 objects: a root with 9 children.
std::string SquadText() {
    nlohmann::json root = {{"name", "Squad"}, {"components", {{{"type", "ScalePart"}}}}};
    for (int i = 0; i < 9; ++i) {
        root["children"].push_back(
            {{"name", "Member" + std::to_string(i)}, {"components", {{{"type", "ScalePart"}}}}});
    }
    return root.dump();
}

// One spawn and despawn of a template in a scene that already holds many roots.
void BM_InstantiateBesideRoots(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    engine::Log::SetEcho(false);
    {
        engine::Engine engine;
        engine::ContentCatalogue catalogue{std::filesystem::path()};
        engine::AssetStore store{catalogue};
        engine::ContentProblems problems;
        catalogue.AddMemory("Squad", "Template", SquadText());
        std::shared_ptr<engine::Object> loaded = store.Load(*catalogue.Locate("Squad"), problems);
        auto* source = dynamic_cast<engine::SceneObject*>(loaded.get());
        if (!source) state.SkipWithError("the template did not load");
        FillInert(*engine.activeScene(), objects);
        engine.Step(FRAME);
        for (auto _ : state) {
            engine::SceneObject* copy = engine.Instantiate(source);
            benchmark::DoNotOptimize(copy);
            engine.DestroyImmediate(copy);
            state.PauseTiming();
            engine.Step(FRAME);
            state.ResumeTiming();
        }
    }
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_InstantiateBesideRoots)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond)->MinTime(0.2);

}  // namespace
