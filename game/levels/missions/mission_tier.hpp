#pragma once
// One tier of the remote list {"missionTiers": [{"t": tokens, "m": [keys]}]}, indexed by the
// tier's value.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct MissionTier {
    int t = 0;                   // tokens paid for a completed mission of the tier
    std::vector<std::string> m;  // the pool of mission keys, in rotation order

    // None when the text yields no record holding the list.
    static std::optional<std::vector<MissionTier>> ParseList(std::string_view text);
};

}  // namespace game
