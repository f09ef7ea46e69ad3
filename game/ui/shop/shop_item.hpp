#pragma once
// One card on the shop strip: a weapon or skin of the catalogue with a look that tells how it
// can be had, and the action the shop's button performs for it. A card without an entry is
// the coming-soon card of an empty category.
#include <optional>
#include <string>

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/core/services/shop_items.hpp"
#include "game/ui/sdk/rewarded_ad_watch.hpp"

namespace engine {
class Image;
class Material;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class ItemRecord;
class ShopScreen;
class ShopTabData;

class ShopItem final : public engine::Component {
  public:
    enum class ItemState {
        Equipped = 0,
        Available = 1,
        Unavailable = 2,
        ForCoins = 3,
        ForRank = 4,
        ForAd = 5,
        ForMission = 6,
    };

    static constexpr const char* REWARDED_PLACEMENT = "ad_rewarded_unlock_shop_item";
    static constexpr int EQUIP_CLICK = 7;
    static constexpr int REFUSED_CLICK = 5;
    static constexpr int FOCUS_TICK_CLICK = 6;

    // Authored.
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> focused;
    engine::Ref<engine::Image> equipped;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::RectTransform> iconRect;
    engine::Ref<engine::Text> infoText;

    int index = 0;  // the card's page on the strip
    ItemState state = ItemState::Equipped;
    std::optional<ShopItemData> data;  // none for a coming-soon card
    ShopTabData* tabData = nullptr;    // the card's category
    ItemRecord* itemData = nullptr;    // the catalogue record of the entry's key

    void Describe(engine::Fields& f) override;

    void Initialize(const ShopItemData* entry, ShopTabData* tab);
    void Setup(int page);
    void RefreshState(bool initial);
    void RefreshGraphics(bool initial);
    void RefreshFocus();
    bool IsItemAvailable() const;
    bool IsItemEquipped() const;
    // With save false the item is only previewed on the player.
    void EquipItem(bool save);
    void UnlockItem();

    // Buttons.
    void ShopItemButton();
    void ShopActionButton();

  private:
    ShopScreen* Screen() const;
    void ShowLook(engine::Sprite* backgroundSprite, const std::shared_ptr<engine::Material>& font,
                  const std::string& text);
    void ShowAdReadyLook();
    // The advertisement card's look, following whether an advertisement can play.
    void WatchAdAvailability();
    void Purchased();

    RewardedAdWatch adWatch_;
};

}  // namespace game
