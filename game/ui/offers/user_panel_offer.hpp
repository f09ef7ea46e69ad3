#pragma once
// An offer card of the user panel: one gear item and what the player can do with it. Play
// starts the game with it; keep (for an advertisement) owns it for good; try (for an
// advertisement) lends it for a few completed levels; a price buys it for coins; anything
// else is locked. A card whose gear is being tried shows its tries left.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "game/core/save/user_panel_offer_data.hpp"
#include "game/ui/offers/user_panel_item.hpp"
#include "game/ui/sdk/rewarded_ad_watch.hpp"

namespace engine {
class Animator;
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class GearData;

class UserPanelOffer final : public UserPanelItem {
  public:
    static constexpr int MAX_USER_PANEL_OFFER_TRIES = 3;
    static constexpr const char* KEEP_PLACEMENT = "ad_rewarded_keep_user_panel_offer";
    static constexpr const char* UNLOCK_PLACEMENT = "ad_rewarded_unlock_user_panel_offer";
    static constexpr const char* PLAY = "play";
    static constexpr const char* KEEP = "keep";
    static constexpr const char* TRY = "try";

    enum class OfferState {
        Locked = 1,
        Unlocked = 2,
        Playable = 3,
        KeepableForAd = 4,
        UnlockableForAd = 5,
        UnlockableForCoins = 6,
    };

    // Authored.
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> adIcon;
    engine::Ref<engine::RectTransform> iconRect;
    engine::Ref<engine::Animator> popupAnim;
    engine::Ref<engine::Text> popupText;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> buttonBackground;
    engine::Ref<engine::Text> buttonText;
    std::vector<engine::Ref<engine::Image>> tries;  // the try pips, MAX_USER_PANEL_OFFER_TRIES
    engine::Ref<engine::Text> unlimitedText;

    // Run time.
    UserPanelOfferData data;
    OfferState state = OfferState::Locked;
    GearData* gearData = nullptr;  // a catalogue record
    int price = 0;

    void Describe(engine::Fields& f) override;

    // Takes the offer and decides the state; false (logged) when its key is no known gear,
    // and the card then stays locked.
    bool Setup(const UserPanelOfferData& offer, bool refreshGraphics);
    void RefreshGraphics();

    // Buttons.
    void ItemButton();
    void TryGear();
    void KeepForAd();
    void UnlockForAd();
    void UnlockForCoins();
    void PopupText(const std::string& text);

  private:
    void WatchAdAvailability(const char* placement);
    void ShowAdReady(bool ready);
    void ShowReward(bool showTries);

    RewardedAdWatch adWatch_;
};

}  // namespace game
