// Loading a template of 200 objects with 3 components each from its JSON text (parse,
// build, read every field, resolve the references), and instantiating it.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.hpp"
#include "engine/content/component_types.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/engine.hpp"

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

[[maybe_unused]] const bool kTypes = engine::ComponentTypes::Register<BenchMover>("BenchMover") &&
                                     engine::ComponentTypes::Register<BenchHealth>("BenchHealth") &&
                                     engine::ComponentTypes::Register<BenchLabel>("BenchLabel");

// A root with 19 groups of 10 objects below it and 9 more objects: 200 in all.
std::string TemplateText() {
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
    for (int g = 0; count < 200 && g < 19; ++g) {
        std::string group = "Group" + std::to_string(g);
        json node = object(group, group);
        ++count;
        for (int i = 0; i < 10 && count < 200; ++i, ++count) {
            std::string name = "Item" + std::to_string(i);
            node["children"].push_back(object(name, group + "/" + name));
        }
        root["children"].push_back(node);
    }
    for (; count < 200; ++count) root["children"].push_back(object("Extra" + std::to_string(count), ""));
    return root.dump();
}

struct Fixture {
    engine::ContentCatalogue catalogue{std::filesystem::path()};
    engine::AssetStore store{catalogue};
    engine::ContentProblems problems;
    std::shared_ptr<const engine::AssetLocation> location;

    Fixture() {
        catalogue.AddMemory("Squad", "Template", TemplateText());
        location = catalogue.Locate("Squad");
    }
};

void BM_LoadAndInstantiateTemplate(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    Fixture fixture;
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
    if (!fixture.problems.empty()) state.SkipWithError(fixture.problems.all().front().Text().c_str());
}
BENCHMARK(BM_LoadAndInstantiateTemplate)->Unit(benchmark::kMicrosecond);

void BM_InstantiateTemplate(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    Fixture fixture;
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
    if (!fixture.problems.empty()) state.SkipWithError(fixture.problems.all().front().Text().c_str());
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
