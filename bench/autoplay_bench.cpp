// The autoplay's speed headless: the shipped game from its boot scene, played by the bot
// through touches, one 1/60 s frame per step. The figure is game seconds per real second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/assets/asset_loader.hpp"
#include "engine/assets/content_catalogue.hpp"
#include "engine/core/log.hpp"
#include "engine/core/static_resets.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/files.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "game/levels/environments/environment_manager.hpp"
#include "game/levels/generation/level_content_check.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/ui/debug/autoplay_bot.hpp"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int FRAMES_PER_RUN = 1800;  // 30 s of game time: boot, menu, start and play

void BM_AutoplayGameTimePerRealSecond(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "autoplay_bench";
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
    for (auto _ : state) {
        engine::StaticResets::ResetAll();
        game::LevelManager::ResetStatics();
        game::EnvironmentManager::ResetStatics();
        engine::Log::SetEcho(false);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        engine::platform::SetPersistentDataPath(data.string());
        engine::Engine engine;
        auto& sdk = engine.GetSystem<engine::QuorvKit>();
        sdk.LoadRemoteConfig(engine::ContentDirectory() / game::SHIPPED_TUNING_FILE);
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
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_AutoplayGameTimePerRealSecond)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
