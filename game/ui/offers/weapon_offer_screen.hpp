#pragma once
// The special offer after a completed level, just before the scene reloads: a gear item the
// player does not own yet, or a number of coins, taken by watching a rewarded advertisement.
// The offer is chosen as the run starts: a gear being tried from the user panel first, else
// the offer the rhythm gives the level being started.
#include <optional>

#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/save/user_panel_offer_data.hpp"
#include "game/ui/offers/offer_rhythm.hpp"
#include "game/ui/screens/game_screen.hpp"
#include "game/ui/screens/i_reward_offer.hpp"

namespace engine {
class Animator;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class GearData;

class WeaponOfferScreen final : public GameScreen, public IRewardOffer {
  public:
    static constexpr const char* REWARDED_PLACEMENT = "ad_rewarded_unlock_weapon_offer_screen";
    static constexpr const char* NO_THANKS_PLACEMENT = "ad_interstitial_level_completed_no_thanks";
    static constexpr const char* COIN_OFFER = "Coins";
    static constexpr const char* OFFER_SUFFIX = "<br><size=110>Offer!</size>";
    static constexpr float SKIP_FADE_SECONDS = 0.2f;

    // Authored.
    engine::Ref<engine::Text> rewardTitle;
    engine::Ref<engine::CanvasGroup> continueButtonCanvasGroup;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::RectTransform> rewardRect;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Animator> popupAnim;
    engine::Ref<engine::Text> popupText;

    // Run time.
    OfferRhythm offers;
    GearData* rewardGearData = nullptr;  // a catalogue record; null for a coin offer
    std::optional<UserPanelOfferData> specialOfferData;

    void Describe(engine::Fields& f) override;

    bool RewardReady() const override { return rewardReady_; }
    void ShowReward() override;

    // At the start of every run, before play begins.
    void Setup();
    void ParseOffersData();
    std::optional<UserPanelOfferData> GetUserPanelOfferByLevel(int level) const;
    bool ShouldShowReward(int level) const;

    // Buttons.
    void UnlockForAd();
    void ContinueButton();
    void PopupText(const std::string& text);

  private:
    bool IsCoinOffer() const;
    engine::Sequence SkipButtonSequence();

    bool rewardReady_ = false;
    engine::SequenceHandle skipButtonSequence_;
};

}  // namespace game
