#pragma once
// The pattern pools of generated levels, from the remote text {"randomLevels": [{"r": share,
// "p": "A;B"}]}. The pools repeat in a cycle as long as the sum of their shares.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct RandomLevels {
    struct RandomLevel {
        int r = 0;      // how many consecutive level indices of each cycle use this pool
        std::string p;  // the pool's pattern-data addresses joined by ';'
    };

    static std::optional<std::vector<RandomLevel>> Parse(std::string_view text);
};

}  // namespace game
