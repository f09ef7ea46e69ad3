// What drawing the busy frame (busy_fight.hpp) costs, seen by a camera looking at the fight.
// BM_SceneDrawLists: gathering and sorting the draws, on the CPU alone, the game stepped
// between iterations outside the timing. BM_RenderFrame: the whole frame through the desktop backend in a
// hidden 1280x720 window (skipped without a display; under Xvfb, Mesa's software renderer draws it): the CPU
// column is the game thread's building and submitting, the time column the frame shown, and the fps counter
// follows from it.
#include <benchmark/benchmark.h>

#include <string>

#include "busy_fight.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/screen.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl/gl_render_backend.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/scene_draws.hpp"
#include "game/combat/projectiles/projectile_manager.hpp"

namespace {

// A camera of the benchmark's own at the player's eyes, looking along the path at the group
// (the game's camera turns wherever the player looks).
engine::Camera& FightCamera(engine::Engine& engine, const bench_support::BusyFight& fight) {
    engine::SceneObject* object = engine.activeScene()->CreateObject("BenchCamera");
    object->transform()->SetPositionAndRotation(fight.eye(), engine::math::LookRotation(fight.ahead()));
    auto* camera = object->AddComponent<engine::Camera>();
    camera->farClipPlane = 250.0f;
    return *camera;
}

// Bullets spent since the last step are replaced, then the game steps once: not timed.
void StepUntimed(benchmark::State& state, engine::Engine& engine, bench_support::BusyFight& fight) {
    state.PauseTiming();
    while (static_cast<int>(fight.projectiles().projectiles.size()) < bench_support::BusyFight::BULLETS)
        fight.Fire();
    engine.Step(engine::Time::fixedDeltaTime());
    state.ResumeTiming();
}

void BM_SceneDrawLists(benchmark::State& state) {
    bench_support::ShippedGame shipped("scene_draw_lists_bench");
    bench_support::BusyFight fight(shipped);
    if (!fight.error().empty()) {
        state.SkipWithError(fight.error().c_str());
        return;
    }
    const engine::Camera* camera = &FightCamera(shipped.engine(), fight);
    engine::SceneDrawCollector collector;
    engine::SceneDraws draws;
    for (auto _ : state) {
        StepUntimed(state, shipped.engine(), fight);
        collector.Collect(*camera, draws);
        benchmark::DoNotOptimize(draws.opaque.data());
    }
    state.counters["opaque"] = static_cast<double>(draws.opaque.size());
    state.counters["transparent"] = static_cast<double>(draws.transparent.size());
    state.counters["strips"] = static_cast<double>(draws.strips.size());
    state.counters["enemies_alive"] = fight.enemiesAlive();
}
BENCHMARK(BM_SceneDrawLists)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_RenderFrame(benchmark::State& state) {
    constexpr int WIDTH = 1280, HEIGHT = 720;
    std::string error;
    std::unique_ptr<engine::platform::Window> window =
        engine::platform::Window::Open("render bench", WIDTH, HEIGHT, true, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    window->SetVSync(false);
    bench_support::ShippedGame shipped("render_frame_bench");
    bench_support::BusyFight fight(shipped);
    if (!fight.error().empty()) {
        state.SkipWithError(fight.error().c_str());
        return;
    }
    const engine::Camera* camera = &FightCamera(shipped.engine(), fight);
    engine::GlRenderBackend backend(*window);
    engine::Screen::SetResolution(WIDTH, HEIGHT, false);
    const engine::DrawList2D& ui = shipped.engine().GetSystem<engine::RenderSystem>().ui();
    for (auto _ : state) {
        StepUntimed(state, shipped.engine(), fight);
        backend.BeginFrame(ui);
        backend.RenderCamera(*camera, nullptr);
        backend.EndFrame();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["enemies_alive"] = fight.enemiesAlive();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->Iterations(120)->UseRealTime();

}  // namespace
