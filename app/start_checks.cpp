#include "start_checks.hpp"

#include <filesystem>

#include "engine/assets/content_catalogue.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/folder_lock.hpp"
#include "game/core/save/save.hpp"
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

bool ClaimDataFolder(engine::platform::FolderLock& lock) {
    const std::filesystem::path folder = engine::platform::PersistentDataPath();
    std::string error;
    switch (lock.Acquire(folder, &error)) {
        case engine::platform::FolderLock::Outcome::Locked:
            return true;
        case engine::platform::FolderLock::Outcome::HeldElsewhere:
            game::StartUp::Fail(
                engine::Log::Format("another game is running on the data folder {0} ({1}); end it or give "
                                    "this one another --data-dir",
                                    folder.string(), error));
            return false;
        case engine::platform::FolderLock::Outcome::Unwritable:
            engine::Log::Error(
                engine::Log::Format("The data folder {0} can't be written ({1}): progress will not be saved",
                                    folder.string(), error));
            game::Save::StopWriting();
            return true;
    }
    return false;
}

std::string UnsavedProgressNote() {
    if (!game::Save::writingStopped()) return "";
    return ", progress not saved (the data folder " + engine::platform::PersistentDataPath().string() +
           " can't be written)";
}
