#pragma once
// The main menu's user panel: a page-snapping row of offer cards under the start button,
// and the offer rhythm that the weapon-offer screen and the scene restart also read. The
// panel builds one card, the player's ranged weapon to play with; a card set up from an
// offer record can also be kept or tried for an advertisement, bought, or locked.
#include <memory>
#include <optional>
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/core/save/user_panel_offer_data.hpp"
#include "game/ui/offers/offer_rhythm.hpp"

namespace engine {
class Button;
class Image;
class Material;
class ScrollRect;
class SceneObject;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class SnapCarousel;
class UserPanelItem;

class UserPanel final : public engine::Component {
  public:
    // Authored.
    engine::Ref<engine::ScrollRect> offerScrollRect;
    engine::Ref<SnapCarousel> offerCarousel;
    engine::Ref<engine::SceneObject> offerTemplate;  // a card, switched off
    engine::Ref<engine::Transform> offerHolder;
    std::shared_ptr<engine::Material> defaultFontAsset;
    std::shared_ptr<engine::Material> purchaseFontAsset;
    engine::AssetRef<engine::Sprite> offerBackgroundAvailable;
    engine::AssetRef<engine::Sprite> offerBackgroundLocked;
    engine::AssetRef<engine::Sprite> offerBackgroundUnlocked;
    engine::AssetRef<engine::Sprite> offerBackgroundPurchase;
    engine::AssetRef<engine::Sprite> offerBackgroundWatchAd;
    engine::AssetRef<engine::Sprite> offerButtonAvailable;
    engine::AssetRef<engine::Sprite> offerButtonLocked;
    engine::AssetRef<engine::Sprite> offerButtonUnlocked;
    engine::AssetRef<engine::Sprite> offerButtonPurchase;
    engine::AssetRef<engine::Sprite> offerButtonWatchAd;
    engine::AssetRef<engine::Sprite> offerTryAvailable;
    engine::AssetRef<engine::Sprite> offerTryUsed;
    engine::AssetRef<engine::Sprite> offerTryPurchase;
    engine::AssetRef<engine::Sprite> offerTryWatchAd;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> previousButton;
    engine::Ref<engine::Image> nextButtonGraphic;
    engine::Ref<engine::Image> previousButtonGraphic;
    engine::Ref<engine::Text> tapToStartText;

    // Run time.
    std::vector<engine::Ref<UserPanelItem>> items;  // in page order
    engine::Ref<UserPanelItem> focusedItem;
    OfferRhythm offers;
    bool setupDone = false;

    void Describe(engine::Fields& f) override;
    void Awake() override;

    void ParseOffersData();
    // Rebuilds the cards unless built already (force rebuilds anyway).
    void Setup(bool force);
    void SetupScrollView();
    void RefreshFocusedItem();
    void RefreshArrowButtons();
    bool IsItemFocused(const UserPanelItem* item) const;
    void FocusItem(const UserPanelItem* item);
    void NextButton();
    void PrevButton();
    // Drops the card from the row and destroys it.
    void RemoveItem(UserPanelItem* item);

    std::optional<UserPanelOfferData> GetUserPanelOfferByLevel(int level) const;

  private:
    int IndexOf(const UserPanelItem* item) const;
    bool pageListenerAdded_ = false;
};

}  // namespace game
