#pragma once
// The hand-made levels of the remote text {"manualLevels": [{"i": id, "p": "A;B;C"}]}.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct ManualLevels {
    struct ManualLevel {
        std::string i;  // the level's identifier
        std::string p;  // the pattern-data addresses of the level, in order, joined by ';'
    };

    static std::optional<std::vector<ManualLevel>> Parse(std::string_view text);
};

}  // namespace game
