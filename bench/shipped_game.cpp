#include "shipped_game.hpp"

#include <fstream>

#include "engine/assets/content_catalogue.hpp"
#include "engine/core/log.hpp"
#include "engine/core/static_resets.hpp"
#include "engine/platform/files.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "game/levels/environments/environment_manager.hpp"
#include "game/levels/generation/level_content_check.hpp"
#include "game/levels/generation/level_manager.hpp"

namespace bench_support {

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

ShippedGame::~ShippedGame() {
    engine_.reset();
    std::filesystem::remove_all(data_);
}

}  // namespace bench_support
