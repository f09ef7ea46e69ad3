// Building the interface's draw list in play: the game booted as the app boots it, play
// started on the first level with the gameplay screen open (the health bar, coins, crosshair,
// controls and their labels), then the canvases turned into the frame's draw list. The
// counters tell what the list holds, so a HUD that draws nothing doesn't pass for a fast one.
#include <benchmark/benchmark.h>

#include "engine/assets/asset_loader.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/canvas_drawing.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/pawns/player/player.hpp"
#include "game/ui/screens/game_screen.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "shipped_game.hpp"

namespace {

// A returning player's save, as the busy frame's benchmark starts from one.
constexpr const char* SAVE = R"({"version": "1.0.1", "currentLevel": 2})";
constexpr float FRAME = 1.0f / 60.0f;
constexpr int MAX_LOAD_FRAMES = 1200;  // the boot's SDK wait, the game scene and its level
constexpr int FADE_FRAMES = 120;       // the loading screen's fade into the main menu
constexpr int START_FRAMES = 90;       // past the start delay: controls on, gameplay screen open

void BM_HudDrawList(benchmark::State& state) {
    bench_support::ShippedGame shipped("hud_draw_list_bench");
    shipped.WriteDataFile("SaveData.json", SAVE);
    engine::Engine& engine = shipped.engine();
    engine.GetSystem<engine::AssetLoader>().LoadScene("Boot");
    for (int i = 0; i < MAX_LOAD_FRAMES && !game::Player::I; ++i) engine.Step(FRAME);
    for (int i = 0; i < FADE_FRAMES; ++i) engine.Step(FRAME);
    if (!game::GameManager::I || !game::Player::I) {
        state.SkipWithError("the game scene did not come up to its main menu");
        return;
    }
    game::GameManager::I->StartGame();
    for (int i = 0; i < START_FRAMES; ++i) engine.Step(FRAME);
    const game::GameUI* ui = game::GameUI::I;
    if (!ui || ui->CurrentGameScreen() != ui->GetScreen(game::GameScreenType::Gameplay)) {
        state.SkipWithError("play did not start with the gameplay screen open");
        return;
    }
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
