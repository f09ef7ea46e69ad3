#include "game/core/save/save.hpp"

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/static_resets.hpp"
#include "engine/platform/files.hpp"
#include "game/core/save/save_json.hpp"
#include "game/core/utilities/string_ext.hpp"
#include "game/core/utilities/whole_number.hpp"

namespace game {

namespace {
struct LiveRecords {
    // Members are created in this order: settings, then game, then item.
    Save::SettingsSaveData settings;
    Save::GameSaveData game;
    Save::ItemSaveData item;
};

std::unique_ptr<LiveRecords>& Stored() {
    static std::unique_ptr<LiveRecords> records;
    return records;
}

bool& WritingStopped() {
    static bool stopped = false;
    return stopped;
}

[[maybe_unused]] const bool SAVE_RESET_REGISTERED = engine::StaticResets::Add("Save", &Save::ResetStatics);

LiveRecords& Live() {
    std::unique_ptr<LiveRecords>& records = Stored();
    if (!records) records = std::make_unique<LiveRecords>();
    return *records;
}

// Moves an unreadable file out of the way before the defaults are written over it, so
// the player's data can still be recovered. An earlier kept file is never replaced.
void KeepAside(const std::string& savePath) {
    std::error_code ec;
    std::filesystem::path kept = savePath + ".bad";
    for (int n = 1; std::filesystem::exists(kept, ec); ++n) kept = savePath + ".bad" + std::to_string(n);
    std::filesystem::rename(savePath, kept, ec);
    if (ec) {
        engine::Log::Error(
            engine::Log::Format("Couldn't keep the invalid save file {0}: {1}", savePath, ec.message()));
    } else {
        engine::Log::Warning(engine::Log::Format("Kept the invalid save file as {0}", kept.string()));
    }
}

}  // namespace

Save::SettingsSaveData& Save::settingsData() {
    return Live().settings;
}
Save::GameSaveData& Save::gameData() {
    return Live().game;
}
Save::ItemSaveData& Save::itemData() {
    return Live().item;
}
void Save::StopWriting() {
    WritingStopped() = true;
}
bool Save::writingStopped() {
    return WritingStopped();
}
void Save::ResetStatics() {
    Stored().reset();
    WritingStopped() = false;
}

Save::SaveData::SaveData(const char* fileName)
    : savePath(engine::platform::PersistentDataPath().string() + fileName) {}

void Save::SaveData::Save() {
    if (WritingStopped()) return;
    std::string text = save_json::WriteText(*this);
    std::string error;
    if (!engine::platform::WriteAllTextAtomic(savePath, text, &error)) {
        engine::Log::Error(engine::Log::Format("Couldn't save file to {0}! Exception: {1}", savePath, error));
    }
}

void Save::SaveData::Load() {
    // With writing stopped the folder is left exactly as it is.
    const bool writing = !WritingStopped();
    if (std::size_t removed = writing ? engine::platform::RemoveStaleTemporaries(savePath) : 0) {
        engine::Log::Info(engine::Log::Format("Removed {0} unfinished writes of {1}", removed, savePath));
    }
    std::error_code ec;
    if (std::filesystem::exists(savePath, ec)) {
        std::string error;
        std::optional<std::string> text = engine::platform::ReadAllText(savePath, &error);
        if (!text || !ApplyDataString(*text, &error)) {
            engine::Log::Error(
                engine::Log::Format("The save file in {0} was invalid! Exception: {1}", savePath, error));
            if (writing) KeepAside(savePath);
            Reset();
        }
    }
    AfterLoad();
}

void Save::SaveData::ProcessVersion(const std::string& saveVersion, const char* currentVersion) {
    if (saveVersion == currentVersion) return;
    // There is no migration: an older or unreadable version is only stamped anew.
    // The split parts view this text, so it must outlive the loop.
    const std::string version = saveVersion.empty() ? "0" : saveVersion;
    for (std::string_view part : StringExt::Split(version, '.')) {
        if (!ParseWholeNumber(part)) {
            engine::Log::Warning("Invalid Save Version, cannot parse");
            break;
        }
    }
    Save();
}

}  // namespace game
