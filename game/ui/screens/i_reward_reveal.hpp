#pragma once
// The reveal of a gained item or coin amount (the reward screen), as the offer and shop
// screens reach it: registered as the Reward screen, found by type.
#include <functional>

namespace game {

class IItem;

class IRewardReveal {
  public:
    virtual ~IRewardReveal() = default;
    // No item means coins of the given amount. Continue runs the override when given, else
    // reloads the scene with restartOnContinue, else goes back to the screen under it.
    virtual void ShowReward(const IItem* itemData, bool showTries, bool restartOnContinue,
                            bool onTopOfCurrent, int coinAmount,
                            std::function<void()> continueActionOverride = nullptr) = 0;
};

// The registered reward screen; null (logged) without one.
IRewardReveal* RewardReveal();

}  // namespace game
