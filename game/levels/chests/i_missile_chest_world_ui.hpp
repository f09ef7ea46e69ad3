#pragma once
// The world labels of a missile-chest game, which the interface implements above the levels:
// the board showing the best prize on offer, and a prize label at each opened chest.
namespace game {

class IChestItemWorldUI;
class IItem;
class MissileChestItem;

class IMissileChestWorldUI {
  public:
    virtual ~IMissileChestWorldUI() = default;

    // A coin record shows its amount on the board, any other item its icon.
    virtual void SetBestPrize(const IItem* bestPrize) = 0;
    // A new label over the chest's label point; null when the board has no label template.
    virtual IChestItemWorldUI* SpawnChestRewardFor(MissileChestItem* chestItem) = 0;
};

}  // namespace game
