#include "fuzz/targets.hpp"

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.hpp"
#include "engine/content/record.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_script.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/sdk/remote_config.hpp"
#include "engine/sdk/sdk_script.hpp"
#include "engine/ui/rich_text.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/game_debugger.hpp"
#include "game/core/services/level_text_validation.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/services/shop_items.hpp"
#include "game/core/utilities/json_collection_helper.hpp"
#include "game/core/utilities/progression_helper.hpp"
#include "game/levels/missions/mission.hpp"
#include "game/levels/missions/mission_reward.hpp"
#include "game/levels/missions/mission_tier.hpp"

namespace fuzz {

namespace {

// Every run starts from an empty, silent log, so nothing piles up across millions of runs.
std::string Begin(const std::uint8_t* data, std::size_t size) {
    static const bool muted = [] {
        engine::Log::SetEcho(false);
        return true;
    }();
    (void)muted;
    engine::Log::Clear();
    return std::string(reinterpret_cast<const char*>(data), size);
}

[[noreturn]] void Broken(const char* promise, const std::string& detail) {
    std::fprintf(stderr, "fuzz: %s\n%s\n", promise, detail.c_str());
    std::abort();
}

// A content folder with nothing in it: only the input is content.
const std::filesystem::path& EmptyContentFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path = std::filesystem::temp_directory_path() / "game-fuzz-empty-content";
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// Loads the input as the one piece of content of the kind, in an engine of its own.
void LoadContent(const char* kind, const std::string& text) {
    engine::Engine engine;
    engine::ContentCatalogue catalogue(EmptyContentFolder());
    catalogue.AddMemory("Fuzzed", kind, text);
    engine::AssetStore store(catalogue);
    engine::ContentProblems problems;
    std::shared_ptr<engine::Object> asset = store.Load(*catalogue.Locate("Fuzzed"), problems);
    auto* record = dynamic_cast<engine::Record*>(asset.get());
    if (!record || !problems.empty()) return;
    nlohmann::json written = engine::WriteRecord(*record);
    engine::ContentProblems again;
    engine::FieldReadContext context;
    context.problems = &again;
    context.file = "written";
    std::unique_ptr<engine::Record> reread = engine::ReadRecord(written, context);
    if (!reread || !again.empty()) {
        Broken("a record read without problems reads back with problems",
               written.dump() + "\n" + (again.empty() ? "no record" : again.all().front().Text()));
    }
    nlohmann::json rewritten = engine::WriteRecord(*reread);
    if (rewritten != written)
        Broken("a record does not write back equal", written.dump() + "\n" + rewritten.dump());
}

template <class T>
void ReadCollection(const std::string& text) {
    try {
        (void)game::JsonCollectionHelper::FromJson<T>(text);
    } catch (const nlohmann::json::exception&) {
        // The helper's promise: a text that does not fit raises nlohmann's error.
    }
}

}  // namespace

int FuzzRemoteConfig(const std::uint8_t* data, std::size_t size) {
    std::string text = Begin(data, size);
    engine::RemoteConfig values;
    std::string error;
    values.LoadText(text, &error);
    game::QuorvKitGameConfig config;
    config.Apply(values);
    return 0;
}

int FuzzShopItems(const std::uint8_t* data, std::size_t size) {
    std::string text = Begin(data, size);
    (void)game::ShopItems::Parse(text);
    (void)game::ParseCheckpointItems(text);
    return 0;
}

int FuzzLevelTexts(const std::uint8_t* data, std::size_t size) {
    std::string text = Begin(data, size);
    game::GameDebugger debugger;
    // One object may hold every key the checks look for, so one text drives them all.
    debugger.levelString = text;
    debugger.manualLevelsJSON = text;
    debugger.manualLevelProgressionJSON = text;
    debugger.randomLevelsJSON = text;
    game::ValidateLevelTexts(debugger, true, [](const std::vector<std::string>& addresses) {
        std::vector<std::string> unresolved;
        for (const std::string& address : addresses) {
            if (address.size() % 2 == 1) unresolved.push_back(address);
        }
        return unresolved;
    });
    return 0;
}

int FuzzMissionTexts(const std::uint8_t* data, std::size_t size) {
    std::string text = Begin(data, size);
    // One object may hold all three lists, so one text drives every reader.
    (void)game::Mission::ParseList(text);
    (void)game::MissionTier::ParseList(text);
    (void)game::MissionReward::ParseList(text);
    return 0;
}

int FuzzJsonCollection(const std::uint8_t* data, std::size_t size) {
    std::string text = Begin(data, size);
    ReadCollection<int>(text);
    ReadCollection<float>(text);
    ReadCollection<std::string>(text);
    ReadCollection<std::vector<int>>(text);
    try {
        (void)game::JsonCollectionHelper::FromJsonToList<bool>(text);
    } catch (const nlohmann::json::exception&) {
    }
    return 0;
}

int FuzzProgressionGaps(const std::uint8_t* data, std::size_t size) {
    std::string text = Begin(data, size);
    namespace gaps = game::ProgressionHelper;
    (void)gaps::ParseGaps(text);
    constexpr std::array<int, 9> LEVELS = {0, 1, 2, 3, 10, 17, 1000, 123456789, INT_MAX};
    for (int level : LEVELS) {
        for (bool flag : {false, true}) {
            (void)gaps::IsNowByGapLastElement(level, text, flag);
            (void)gaps::IsNowByGap(level, text, flag, !flag);
            (void)gaps::GetGapInfo(level, text, flag, !flag);
            (void)gaps::GetGapInfo(level, text, flag, flag);
        }
    }
    return 0;
}

int FuzzSettingsSave(const std::uint8_t* data, std::size_t size) {
    std::string text = Begin(data, size);
    game::Save::SettingsSaveData record;
    record.ApplyDataString(text);
    return 0;
}

int FuzzGameSave(const std::uint8_t* data, std::size_t size) {
    std::string text = Begin(data, size);
    game::Save::GameSaveData record;
    record.ApplyDataString(text);
    return 0;
}

int FuzzItemSave(const std::uint8_t* data, std::size_t size) {
    std::string text = Begin(data, size);
    game::Save::ItemSaveData record;
    record.ApplyDataString(text);
    return 0;
}

int FuzzContentRecord(const std::uint8_t* data, std::size_t size) {
    LoadContent("Record", Begin(data, size));
    return 0;
}

int FuzzContentTemplate(const std::uint8_t* data, std::size_t size) {
    LoadContent("Template", Begin(data, size));
    return 0;
}

int FuzzContentScene(const std::uint8_t* data, std::size_t size) {
    LoadContent("Scene", Begin(data, size));
    return 0;
}

int FuzzRichText(const std::uint8_t* data, std::size_t size) {
    std::string text = Begin(data, size);
    (void)engine::ParseRichText(text, 36.0f);
    return 0;
}

int FuzzSdkScript(const std::uint8_t* data, std::size_t size) {
    std::string text = Begin(data, size);
    std::optional<engine::SdkScript> script = engine::SdkScript::FromText(text);
    if (script) (void)script->RewardedAvailableAt("ad_rewarded_revive", 10.0);
    return 0;
}

int FuzzInputScript(const std::uint8_t* data, std::size_t size) {
    std::string text = Begin(data, size);
    engine::ScriptedInput feed;
    std::string error;
    if (!engine::ReadInputScript(text, feed, &error)) {
        if (!feed.finished()) Broken("a refused input script adds no step", error);
        if (error.rfind("line ", 0) != 0) Broken("a refused input script names its line", error);
    }
    return 0;
}

std::span<const Target> Targets() {
    static constexpr std::array<Target, 15> TARGETS = {{
        {"remote_config", &FuzzRemoteConfig},
        {"shop_items", &FuzzShopItems},
        {"level_texts", &FuzzLevelTexts},
        {"mission_texts", &FuzzMissionTexts},
        {"json_collection", &FuzzJsonCollection},
        {"progression_gaps", &FuzzProgressionGaps},
        {"settings_save", &FuzzSettingsSave},
        {"game_save", &FuzzGameSave},
        {"item_save", &FuzzItemSave},
        {"content_record", &FuzzContentRecord},
        {"content_template", &FuzzContentTemplate},
        {"content_scene", &FuzzContentScene},
        {"rich_text", &FuzzRichText},
        {"sdk_script", &FuzzSdkScript},
        {"input_script", &FuzzInputScript},
    }};
    return TARGETS;
}

const Target* FindTarget(std::string_view name) {
    for (const Target& target : Targets()) {
        if (target.name == name) return &target;
    }
    return nullptr;
}

}  // namespace fuzz
