#pragma once
// One reward of the remote list {"missionRewards": [{"t": price, "r": skin}]}: a player skin
// bought with mission tokens.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct MissionReward {
    int t = 0;      // the token price
    std::string r;  // the player skin's key

    // None when the text yields no record holding the list.
    static std::optional<std::vector<MissionReward>> ParseList(std::string_view text);
};

}  // namespace game
