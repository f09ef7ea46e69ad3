#pragma once
// Which manual level is played at which level number (level index + 1), from the remote
// text {"manualLevelProgression": [{"n": 1, "i": id}]}.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct ManualLevelProgression {
    struct ManualLevelProgressionData {
        int n = 0;      // level number
        std::string i;  // identifier of a manual level
    };

    static std::optional<std::vector<ManualLevelProgressionData>> Parse(std::string_view text);
};

}  // namespace game
