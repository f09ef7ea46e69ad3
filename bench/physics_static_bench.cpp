// Physics steps over a level of static box colliders that never move, nested in sections
// and groups, at 500 and at 8,000 colliders. Both sizes are built and stepped in
// each iteration, so that their costs are measured side by side. Reported: the cost of one
// step per collider at each size and their ratio (large / small).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"

namespace {

using engine::Vector3;

constexpr int SMALL = 500;
constexpr int LARGE = 8000;
constexpr int SECTION = 64;  // colliders per section of the level
constexpr int GROUP = 8;     // colliders per group within a section
constexpr int STEPS = 50;
constexpr float STEP = 0.02f;

// Seconds per step of a level with `colliders` static boxes: level / section of 64 /
// group of 8 / box, the groups turned, as authored levels nest their props.
double StepSeconds(int colliders) {
    engine::Engine engine;
    engine::Scene* scene = engine.activeScene();
    engine::SceneObject* level = scene->CreateObject("Level");
    engine::SceneObject* section = nullptr;
    engine::SceneObject* group = nullptr;
    for (int i = 0; i < colliders; ++i) {
        if (i % SECTION == 0) {
            section = scene->CreateObject("Section", level->transform());
            section->transform()->SetLocalPosition(
                Vector3(static_cast<float>(i / SECTION) * 20.0f, 0.0f, 0.0f));
        }
        if (i % GROUP == 0) {
            group = scene->CreateObject("Group", section->transform());
            group->transform()->SetLocalPosition(
                Vector3(0.0f, 0.0f, static_cast<float>((i % SECTION) / GROUP) * 2.5f));
            group->transform()->SetLocalEulerAngles(Vector3(0.0f, 15.0f, 0.0f));
        }
        engine::SceneObject* block = scene->CreateObject("Block", group->transform());
        block->transform()->SetLocalPosition(Vector3(static_cast<float>(i % GROUP) * 2.0f, 0.0f, 0.0f));
        block->AddComponent<engine::BoxCollider>();
    }
    engine::PhysicsWorld& physics = engine.GetSystem<engine::PhysicsWorld>();
    // The broadphase settles the unmoving boxes over its first steps.
    for (int i = 0; i < 4; ++i) physics.FixedStep(STEP);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < STEPS; ++i) physics.FixedStep(STEP);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / STEPS;
}

void BM_StaticCollidersStep(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Time::SetFixedDeltaTime(STEP);
    double small = 0.0;
    double large = 0.0;
    for (auto _ : state) {
        double s = StepSeconds(SMALL);
        double l = StepSeconds(LARGE);
        small += s;
        large += l;
        state.SetIterationTime((s + l) * STEPS);
    }
    double iterations = static_cast<double>(state.iterations());
    double smallPer = small / iterations / SMALL * 1e9;
    double largePer = large / iterations / LARGE * 1e9;
    state.counters["ns_per_collider_500"] = smallPer;
    state.counters["ns_per_collider_8000"] = largePer;
    state.counters["ratio"] = largePer / smallPer;
    state.counters["step_ms_8000"] = large / iterations * 1e3;
    engine::Log::SetEcho(true);
}
// A fixed number of passes: each rebuilds both levels, and a step alone is too cheap now for
// the timer to reach its minimum in reasonable time.
BENCHMARK(BM_StaticCollidersStep)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
