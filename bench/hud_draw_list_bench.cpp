// Building the interface's draw list in play: the game booted as the app boots it, play
// started on the first level with the gameplay screen open (the health bar, coins, crosshair,
// controls and their labels), then the canvases turned into the frame's draw list. The
// counters tell what the list holds, so a HUD that draws nothing doesn't pass for a fast one.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/runtime/engine.hpp"
#include "engine/ui/canvas_drawing.hpp"
#include "shipped_game.hpp"

namespace {

// A returning player's save, as the busy frame's benchmark starts from one.
constexpr const char* SAVE = R"({"version": "1.0.1", "currentLevel": 2})";

void BM_HudDrawList(benchmark::State& state) {
    bench_support::ShippedGame shipped("hud_draw_list_bench");
    if (const std::string error = shipped.StartPlay(SAVE); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Engine& engine = shipped.engine();
    auto& drawing = engine.GetSystem<engine::CanvasDrawing>();
    for (auto _ : state) {
        drawing.Build();
        benchmark::DoNotOptimize(drawing.drawList().indices.data());
    }
    const engine::DrawList2D& list = drawing.drawList();
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.counters["triangles"] = static_cast<double>(list.indices.size() / 3);
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_HudDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
