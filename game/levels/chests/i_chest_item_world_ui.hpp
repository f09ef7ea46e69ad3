#pragma once
// One prize label over an opened chest, as the chest game fills it: a coin amount or a
// prize's icon, each appearing with a short scale and fade; the best prize adds its
// particles.
namespace engine {
class Sprite;
}  // namespace engine

namespace game {

class IChestItemWorldUI {
  public:
    virtual ~IChestItemWorldUI() = default;

    virtual void SetCoinAmount(int amount, bool isBestPrize) = 0;
    // The label only borrows the sprite: item records hold their icons for the process.
    virtual void SetPrizeImage(engine::Sprite* sprite, bool isBestPrize) = 0;
};

}  // namespace game
