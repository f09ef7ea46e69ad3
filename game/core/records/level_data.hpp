#pragma once
// A loaded level, built at run time by the level service: the chunk records in level order,
// the pattern templates to create and, once the level is spawned, the created patterns.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "game/core/records/pattern_data.hpp"

namespace game {

class Pattern;

enum class LevelType { Debug = 0, Manual = 1, Random = 2 };

struct LevelData {
    std::string name;  // names the level in logs, analytics and the debug panel
    std::vector<std::shared_ptr<PatternData>> patternDatas;  // the level's chunks in order
    // The templates, one per chunk whose template loaded, in level order; each keeps its
    // loaded template alive.
    std::vector<std::shared_ptr<Pattern>> patternsToSpawn;
    std::vector<engine::Ref<Pattern>> patterns;  // the created patterns, in path order
    LevelType levelType = LevelType::Debug;
    int levelIndex = 0;    // in the progression
    int patternCount = 0;  // never more than the created patterns once they exist
};

}  // namespace game
