#pragma once
// A loaded level, built at run time by the level service.
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "game/core/pattern_data.hpp"

namespace game {

class Pattern;

enum class LevelType { Debug = 0, Manual = 1, Random = 2 };

struct LevelData {
    std::vector<std::shared_ptr<PatternData>> patternDatas;  // the level's chunks in order
    std::vector<engine::Ref<Pattern>> patterns;              // the spawned chunks, in path order
    LevelType levelType = LevelType::Debug;
    int levelIndex = 0;    // in the progression
    int patternCount = 0;  // never more than the created patterns once they exist
};

}  // namespace game
