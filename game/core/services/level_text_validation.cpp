#include "game/core/services/level_text_validation.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.hpp"
#include "engine/core/log.hpp"
#include "game/core/services/game_debugger.hpp"
#include "game/core/utilities/collection_ext.hpp"
#include "game/core/utilities/string_ext.hpp"

namespace game {

namespace {
using nlohmann::json;

std::vector<std::string> SplitPatterns(std::string_view text, std::vector<std::string> into = {}) {
    for (std::string_view address : StringExt::Split(text, ';')) into.emplace_back(address);
    return into;
}

// The entries of the array under `key` of a level text; none (logged) when the text
// is not a JSON object (or nests deeper than engine::MAX_JSON_DEPTH). The array is moved
// out of the parsed text, never copied.
std::optional<json> Entries(const std::string& text, const char* key, const char* what) {
    json parsed;
    std::string why;
    if (!engine::ParseJsonText(text, parsed, why) || !parsed.is_object()) {
        engine::Log::Error(engine::Log::Format("Debug {0} text is not a JSON object", what));
        return std::nullopt;
    }
    auto entries = parsed.find(key);
    if (entries == parsed.end() || !entries->is_array()) return json::array();
    return std::move(*entries);
}

std::string Text(const json& entry, const char* key) {
    if (!entry.is_object()) return {};
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Logs each unresolved address with `missing`, or `allFound` when there is none.
bool CheckPatterns(const std::vector<std::string>& addresses, const UnresolvedPatterns& unresolvedPatterns,
                   const char* missing, const char* allFound) {
    std::vector<std::string> unresolved = unresolvedPatterns(addresses);
    for (const std::string& address : unresolved) {
        engine::Log::Error(std::string(missing) + " (" + address + ")");
    }
    if (unresolved.empty()) engine::Log::Info(allFound);
    return unresolved.empty();
}

bool CheckLevelString(const std::string& levelString, const UnresolvedPatterns& unresolvedPatterns) {
    return CheckPatterns(SplitPatterns(levelString), unresolvedPatterns, "Debug level pattern not found",
                         "All debug level patterns were found!");
}

bool CheckManualLevels(const std::string& manualLevels, const std::string& progression,
                       const UnresolvedPatterns& unresolvedPatterns) {
    std::optional<json> levels = Entries(manualLevels, "manualLevels", "manual levels");
    if (!levels) return false;
    bool ok = true;
    std::vector<std::string> ids;
    std::vector<std::string> addresses;
    for (const json& level : *levels) {
        std::string id = Text(level, "i");
        if (!CollectionExt::AddIfNotContains(ids, id)) {
            engine::Log::Error("Duplicate manual level found (" + id + ")");
            ok = false;
        }
        addresses = SplitPatterns(Text(level, "p"), std::move(addresses));
    }
    ok = CheckPatterns(addresses, unresolvedPatterns, "Debug manual level pattern not found",
                       "All debug manual level patterns were found!") &&
         ok;
    if (progression.empty()) return ok;
    std::optional<json> entries = Entries(progression, "manualLevelProgression", "manual level progression");
    if (!entries) return false;
    for (const json& entry : *entries) {
        std::string id = Text(entry, "i");
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            engine::Log::Error("Debug manual level progression level id not found (" + id + ")");
            ok = false;
        }
    }
    return ok;
}

bool CheckRandomLevels(const std::string& randomLevels, const UnresolvedPatterns& unresolvedPatterns) {
    std::optional<json> levels = Entries(randomLevels, "randomLevels", "random levels");
    if (!levels) return false;
    std::vector<std::string> addresses;
    for (const json& level : *levels) addresses = SplitPatterns(Text(level, "p"), std::move(addresses));
    return CheckPatterns(addresses, unresolvedPatterns, "Debug random level pattern not found",
                         "All debug random level patterns were found!");
}
}  // namespace

bool ValidateLevelTexts(const GameDebugger& debugger, bool assetsInitialized,
                        const UnresolvedPatterns& unresolvedPatterns) {
    if (!assetsInitialized) {
        engine::Log::Error("The game must have run once before levels can be validated");
        return false;
    }
    bool ok = true;
    if (!debugger.levelString.empty()) ok = CheckLevelString(debugger.levelString, unresolvedPatterns) && ok;
    if (!debugger.manualLevelsJSON.empty()) {
        ok = CheckManualLevels(debugger.manualLevelsJSON, debugger.manualLevelProgressionJSON,
                               unresolvedPatterns) &&
             ok;
    }
    if (!debugger.randomLevelsJSON.empty())
        ok = CheckRandomLevels(debugger.randomLevelsJSON, unresolvedPatterns) && ok;
    return ok;
}

}  // namespace game
