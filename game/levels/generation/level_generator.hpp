#pragma once
// Builds a loaded level: places its patterns end to end, each starting where the previous
// one ends, under a new level object, then sets every pattern up in order.
#include <memory>

#include "engine/core/math.hpp"
#include "game/core/records/level_data.hpp"
#include "game/core/services/scene_service.hpp"

namespace game {

class Level;
class Pattern;

class LevelGenerator final : public SceneService<LevelGenerator> {
  public:
    // Makes the level current: the former current data becomes the previous one. A pattern
    // template without an end point is left out with a logged error, so the level is built
    // from the others.
    void SpawnLevel(std::shared_ptr<LevelData> levelData);
    // The pattern placed at the pose under the level, the pose moved on to its end point;
    // null, with nothing left behind, for a template without an end point.
    Pattern* SpawnPattern(const Pattern& patternTemplate, engine::Vector3& position,
                          engine::Quaternion& rotation, Level& level);
    // Sets every placed pattern up in order.
    void SetupLevel(Level& level);
};

}  // namespace game
