#pragma once
// A chest of the level's missile-chest game, as the chest game's controls aim at it: the
// levels implement it (MissileChestItem).
namespace game {

class IChestTarget {
  public:
    virtual ~IChestTarget() = default;

    // Not yet opened: a tap may fire at it.
    virtual bool IsClosed() const = 0;
};

}  // namespace game
