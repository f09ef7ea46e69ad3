// Loading a template of 1,000 and of 50,000 objects with 3 components each from its JSON
// text (parse, build, read every field, resolve the references), and instantiating it. The
// cost per object ("per_object") should not grow with the template's size.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"

namespace {

class BenchMover : public engine::Component {
  public:
    engine::Vector3 velocity{0};
    float speed = 1;
    engine::Ref<engine::Transform> target;
    void Describe(engine::Fields& f) override {
        Component::Describe(f);
        f("velocity", velocity);
        f("speed", speed);
        f("target", target);
    }
};

class BenchHealth : public engine::Component {
  public:
    int points = 100;
    std::vector<float> resistances;
    void Describe(engine::Fields& f) override {
        Component::Describe(f);
        f("points", points);
        f("resistances", resistances);
    }
};

class BenchLabel : public engine::Component {
  public:
    std::string text;
    engine::Color tint;
    engine::Ref<BenchHealth> health;
    void Describe(engine::Fields& f) override {
        Component::Describe(f);
        f("text", text);
        f("tint", tint);
        f("health", health);
    }
};

[[maybe_unused]] const bool TYPES = engine::ComponentTypes::Register<BenchMover>("BenchMover") &&
                                    engine::ComponentTypes::Register<BenchHealth>("BenchHealth") &&
                                    engine::ComponentTypes::Register<BenchLabel>("BenchLabel");

// A root with groups of 10 objects below it, `objects` in all; each object's references
// point at itself.
std::string TemplateText(int objects) {
    using nlohmann::json;
    auto object = [](const std::string& name, const std::string& path) {
        return json{
            {"name", name},
            {"transform", {{"position", {1, 2, 3}}, {"rotation", {0, 90, 0}}}},
            {"components",
             {{{"type", "BenchMover"},
               {"fields", {{"velocity", {0, 0, 1}}, {"speed", 2.5}, {"target", path}}}},
              {{"type", "BenchHealth"}, {"fields", {{"points", 50}, {"resistances", {0.1, 0.2, 0.3}}}}},
              {{"type", "BenchLabel"},
               {"fields", {{"text", name}, {"tint", {1, 0.5, 0.25, 1}}, {"health", path}}}}}}};
    };
    json root = object("Root", "");
    int count = 1;
    for (int g = 0; count < objects; ++g) {
        std::string group = "Group" + std::to_string(g);
        json node = object(group, group);
        ++count;
        for (int i = 0; i < 10 && count < objects; ++i, ++count) {
            std::string name = "Item" + std::to_string(i);
            node["children"].push_back(object(name, group + "/" + name));
        }
        root["children"].push_back(std::move(node));
    }
    return root.dump();
}

struct Fixture {
    engine::ContentCatalogue catalogue{std::filesystem::path()};
    engine::AssetStore store{catalogue};
    engine::ContentProblems problems;
    std::shared_ptr<const engine::AssetLocation> location;

    explicit Fixture(int objects) {
        catalogue.AddMemory("Squad", "Template", TemplateText(objects));
        location = catalogue.Locate("Squad");
    }
};

// Seconds per object of the template, shown beside the time per iteration.
void PerObject(benchmark::State& state) {
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_LoadAndInstantiateTemplate(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    Fixture fixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::shared_ptr<engine::Object> loaded = fixture.store.Load(*fixture.location, fixture.problems);
        engine::SceneObject* copy = engine.Instantiate(dynamic_cast<engine::SceneObject*>(loaded.get()));
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        engine.DestroyImmediate(copy);
        loaded.reset();
        engine.Step(0.0f);
        state.ResumeTiming();
    }
    PerObject(state);
    if (!fixture.problems.empty()) state.SkipWithError(fixture.problems.all().front().Text().c_str());
}
BENCHMARK(BM_LoadAndInstantiateTemplate)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_InstantiateTemplate(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    Fixture fixture(static_cast<int>(state.range(0)));
    std::shared_ptr<engine::Object> loaded = fixture.store.Load(*fixture.location, fixture.problems);
    auto* root = dynamic_cast<engine::SceneObject*>(loaded.get());
    for (auto _ : state) {
        engine::SceneObject* copy = engine.Instantiate(root);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        engine.DestroyImmediate(copy);
        engine.Step(0.0f);
        state.ResumeTiming();
    }
    PerObject(state);
    if (!fixture.problems.empty()) state.SkipWithError(fixture.problems.all().front().Text().c_str());
}
BENCHMARK(BM_InstantiateTemplate)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
