#pragma once
// Weights of patterns in random draws, from the remote text {"patternWeights": [{"p": names,
// "w": weight}]}; an entry applies to every pattern whose address occurs in its `p`.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct PatternWeights {
    struct PatternWeightData {
        std::string p;
        float w = 0.0f;
    };

    static std::optional<std::vector<PatternWeightData>> Parse(std::string_view text);
};

}  // namespace game
