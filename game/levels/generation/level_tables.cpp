// The parsing of the four remote level tables.
#include "game/levels/generation/manual_level_progression.hpp"
#include "game/levels/generation/manual_levels.hpp"
#include "game/levels/generation/pattern_weights.hpp"
#include "game/levels/generation/random_levels.hpp"
#include "game/levels/generation/remote_table.hpp"

namespace game {

using nlohmann::json;

// An element is never dropped, so entry k of the result is element k of the array, and an empty
// array gives an empty list rather than none.
std::optional<std::vector<ManualLevels::ManualLevel>> ManualLevels::Parse(std::string_view text) {
    // The reader fills a default-built record: {"manualLevels": [{"i": "a"}]} gives one level with
    // i "a" and p still empty.
    return RemoteTable::ParseArray<ManualLevel>(text, "manualLevels", "the manual levels",
                                                [](const json& entry, ManualLevel& level) {
                                                    RemoteTable::Read(entry, "i", level.i);
                                                    RemoteTable::Read(entry, "p", level.p);
                                                });
}

// Two entries with the same n both stay, in text order; choosing between them is left to the user
// of the list.
std::optional<std::vector<ManualLevelProgression::ManualLevelProgressionData>> ManualLevelProgression::Parse(
    std::string_view text) {
    return RemoteTable::ParseArray<ManualLevelProgressionData>(
        text, "manualLevelProgression", "the manual level progression",
        [](const json& entry, ManualLevelProgressionData& data) {
            // A missing or unreadable n stays 0, which is below 1, the number of level index 0.
            RemoteTable::Read(entry, "n", data.n);
            RemoteTable::Read(entry, "i", data.i);
        });
}

// Neither the share nor the pool is checked or split here: a record without "r" keeps a share of
// 0, and p stays one joined string.
std::optional<std::vector<RandomLevels::RandomLevel>> RandomLevels::Parse(std::string_view text) {
    return RemoteTable::ParseArray<RandomLevel>(text, "randomLevels", "the random levels",
                                                [](const json& entry, RandomLevel& level) {
                                                    RemoteTable::Read(entry, "r", level.r);
                                                    RemoteTable::Read(entry, "p", level.p);
                                                });
}

// An entry without a readable "w" is kept with weight 0, not with a neutral weight of 1.
std::optional<std::vector<PatternWeights::PatternWeightData>> PatternWeights::Parse(std::string_view text) {
    return RemoteTable::ParseArray<PatternWeightData>(text, "patternWeights", "the pattern weights",
                                                      [](const json& entry, PatternWeightData& data) {
                                                          RemoteTable::Read(entry, "p", data.p);
                                                          RemoteTable::Read(entry, "w", data.w);
                                                      });
}

}  // namespace game
