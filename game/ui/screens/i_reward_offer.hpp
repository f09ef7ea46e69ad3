#pragma once
// A screen that may hold an offer prepared for the end of this run (the weapon offer): the
// reward screens open it, when it is ready, instead of reloading the scene.
namespace game {

class IRewardOffer {
  public:
    virtual ~IRewardOffer() = default;
    virtual bool RewardReady() const = 0;
    // Opens the screen with the prepared offer.
    virtual void ShowReward() = 0;
};

}  // namespace game
