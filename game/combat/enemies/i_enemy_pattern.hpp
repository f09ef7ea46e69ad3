#pragma once
// The level pattern an enemy stands in, as the enemy sees it; the levels' patterns implement
// it. An alert enemy that falls far below the pattern's lowest point has left the level.
namespace game {

class IEnemyPattern {
  public:
    virtual ~IEnemyPattern() = default;

    // The lower of the pattern's origin's and end point's heights, known once it is set up.
    virtual float LowestPointY() const = 0;
};

}  // namespace game
