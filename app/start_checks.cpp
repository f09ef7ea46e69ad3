#include "start_checks.hpp"

#include <filesystem>

#include "engine/assets/content_catalogue.hpp"
#include "engine/core/log.hpp"
#include "game/core/services/start_up.hpp"

bool ContentFolderFound() {
    const std::filesystem::path folder = engine::ContentDirectory();
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    game::StartUp::Fail(
        engine::Log::Format("there is no content folder at {0} (it is found beside the game or above it, or "
                            "named by GAME_CONTENT_DIR)",
                            folder.string()));
    return false;
}
