#pragma once
// The 3D mystery box: shown closed, opened by the player (for a rewarded advertisement when
// it is a rank-up box), it reveals an item or coins and then moves on to the prepared weapon
// offer or the scene reload. Its delays run in real time. Every button acts once per stage:
// a press clears `buttonInteractable`; showing the next button or a failed advertisement
// sets it again.
#include "engine/core/object.hpp"
#include "engine/tween/tween.hpp"
#include "game/ui/screens/game_screen.hpp"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class IItem;
class MysteryBoxFacade;

class MysteryBoxScreen : public GameScreen {
  public:
    static constexpr const char* OPEN_PLACEMENT = "ad_rewarded_mystery_box_open";
    static constexpr const char* CLAIM_INTERSTITIAL = "ad_interstitial_level_completed";
    static constexpr const char* NO_THANKS_INTERSTITIAL = "ad_interstitial_level_completed_no_thanks";
    static constexpr float SETUP_DELAY = 1.0f;
    static constexpr float OPEN_BUTTON_DELAY = 2.0f;
    static constexpr float NO_THANKS_DELAY = 4.0f;
    static constexpr float REVEAL_DELAY = 0.75f;
    static constexpr float CLAIM_DELAY = 2.0f;
    static constexpr float COIN_SCALE_SECONDS = 0.5f;

    // Authored.
    engine::Ref<MysteryBoxFacade> mysteryBoxFacade;
    engine::Ref<engine::Button> adButton;
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Text> titleLabel;
    engine::Ref<engine::SceneObject> openAdIcon;
    engine::Ref<engine::SceneObject> coinRewardHolder;
    engine::Ref<engine::Text> coinText;

    // Run time.
    int coinAmount = 0;
    bool skippedRewardSequence = false;
    bool buttonInteractable = false;
    bool forAd = false;
    const IItem* rewardItem = nullptr;  // a catalogue record, which outlives the scene; null for coins
    engine::tween::Tween noThanksShowTween;

    void Describe(engine::Fields& f) override;

    void ShowMysteryBox(const IItem* itemData, bool skippedReward, int coins, bool openForAd);

    void OpenButton();
    void ClaimButton();
    void NoThanksButton();

    // The box opens.
    void RewardedCallback();
    void ShowCoins();
    void ClaimAppear();
    void NoThankAppear();
    void OpenAppear();

  private:
    void Later(float delay, void (MysteryBoxScreen::*step)());
    void CancelNoThanks();
    // The weapon offer when one is ready, else the reload with the placement.
    static void MoveOn(const char* interstitial);
};

}  // namespace game
