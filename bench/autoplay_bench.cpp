// The autoplay's speed headless: the shipped game from its boot scene, played by the bot
// through touches, one 1/60 s frame per step. The figure is game seconds per real second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/assets/asset_loader.hpp"
#include "engine/core/time.hpp"
#include "engine/runtime/engine.hpp"
#include "game/flow/autoplay_bot.hpp"
#include "shipped_game.hpp"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int FRAMES_PER_RUN = 1800;  // 30 s of game time: boot, menu, start and play

void BM_AutoplayGameTimePerRealSecond(benchmark::State& state) {
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
    for (auto _ : state) {
        bench_support::ShippedGame shipped("autoplay_bench");
        engine::Engine& engine = shipped.engine();
        engine.GetSystem<engine::AssetLoader>().LoadScene("Boot");
        game::AutoplayBot bot(engine, {});
        const auto started = std::chrono::steady_clock::now();
        for (int frame = 0; frame < FRAMES_PER_RUN; ++frame) {
            engine.Step(FRAME);
            bot.Tick();
        }
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        gameSeconds += engine::Time::time();
    }
    state.counters["game_s_per_real_s"] = realSeconds > 0.0 ? gameSeconds / realSeconds : 0.0;
}
BENCHMARK(BM_AutoplayGameTimePerRealSecond)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
