#pragma once
// One pattern's stretch of the level path, as the player tracks its place along it and an
// enemy finds the pattern it stands in: the level's patterns implement it, in the order of
// the path.
#include "engine/core/math.hpp"

namespace game {

class IPatternPath {
  public:
    virtual ~IPatternPath() = default;

    // 0 at the pattern's start, 1 at its end, outside 0..1 beyond them.
    virtual float GetPatternTime(float levelTime) const = 0;
    virtual float GetLevelTime(float patternTime) const = 0;
    // The pattern time (0..1) of the path point closest to the point.
    virtual float GetClosestPatternTime(const engine::Vector3& point) const = 0;
    // The point of the path at the pattern time, held at the path's ends.
    virtual engine::Vector3 GetPathPoint(float patternTime) const = 0;
    // The path of the pattern after this one; none at the level's end.
    virtual const IPatternPath* NextPatternPath() const = 0;
    // The lower of the pattern's origin's and end point's heights, known once it is set up: an
    // alert enemy that falls far below it has left the level.
    virtual float LowestPointY() const = 0;
};

}  // namespace game
