#include "shipped_game.hpp"

#include <fstream>

#include "engine/assets/asset_loader.hpp"
#include "engine/assets/content_catalogue.hpp"
#include "engine/core/log.hpp"
#include "engine/core/static_resets.hpp"
#include "engine/platform/files.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/levels/environments/environment_manager.hpp"
#include "game/levels/generation/level_content_check.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/pawns/player/player.hpp"
#include "game/ui/screens/game_screen.hpp"
#include "game/ui/screens/game_ui.hpp"

namespace bench_support {

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int MAX_LOAD_FRAMES = 1200;  // the boot's SDK wait, the game scene and its level
constexpr int FADE_FRAMES = 120;       // the loading screen's fade into the main menu
constexpr int START_FRAMES = 90;       // past the start delay: controls on, gameplay screen open

bool InGameplayWithItsScreen() {
    const game::GameManager* manager = game::GameManager::I;
    const game::GameUI* ui = game::GameUI::I;
    const game::GameScreen* screen = ui ? ui->CurrentGameScreen() : nullptr;
    return manager && manager->gameState == game::GameState::Gameplay && screen &&
           screen == ui->GetScreen(game::GameScreenType::Gameplay);
}

}  // namespace

ShippedGame::ShippedGame(std::string_view dataFolder)
    : data_(std::filesystem::temp_directory_path() / dataFolder) {
    engine::StaticResets::ResetAll();
    game::LevelManager::ResetStatics();
    game::EnvironmentManager::ResetStatics();
    engine::Log::SetEcho(false);
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    engine::platform::SetPersistentDataPath(data_.string());
    engine_ = std::make_unique<engine::Engine>();
    engine_->GetSystem<engine::QuorvKit>().LoadRemoteConfig(engine::ContentDirectory() /
                                                            game::SHIPPED_TUNING_FILE);
}

void ShippedGame::WriteDataFile(const std::string& name, std::string_view text) const {
    std::ofstream(data_ / name, std::ios::binary) << text;
}

std::string ShippedGame::StartPlay(std::string_view save) {
    WriteDataFile("SaveData.json", save);
    engine::Engine& engine = *engine_;
    engine.GetSystem<engine::AssetLoader>().LoadScene("Boot");
    for (int i = 0; i < MAX_LOAD_FRAMES && !game::Player::I; ++i) engine.Step(FRAME);
    for (int i = 0; i < FADE_FRAMES; ++i) engine.Step(FRAME);
    if (!game::GameManager::I || !game::Player::I) return "the game scene did not come up to its main menu";
    game::GameManager::I->StartGame();
    for (int i = 0; i < START_FRAMES; ++i) engine.Step(FRAME);
    if (!InGameplayWithItsScreen()) return "play did not start with the gameplay screen open";
    return {};
}

ShippedGame::~ShippedGame() {
    engine_.reset();
    std::filesystem::remove_all(data_);
}

}  // namespace bench_support
