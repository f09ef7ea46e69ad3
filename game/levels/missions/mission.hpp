#pragma once
// One mission of the remote list {"missions": [{"k": key, "i": icon, "o": text, "g": [goals]}]}.
// Its key is also the progress key it counts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/save/mission_difficulty_tier.hpp"

namespace game {

struct Mission {
    std::string k;       // the mission and progress key
    std::string i;       // the icon key
    std::string o;       // the text shown; "[X]" stands for the goal
    std::vector<int> g;  // the goal per tier, by the tier's value

    // The goal of the tier; none when the list has no entry for it.
    std::optional<int> Goal(MissionDifficultyTier tier) const;

    // None when the text yields no record holding the list.
    static std::optional<std::vector<Mission>> ParseList(std::string_view text);
};

}  // namespace game
