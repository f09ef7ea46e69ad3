#pragma once
// The cards of one shop category, its tab button and the card of its equipped item.
#include <vector>

#include "engine/core/object.hpp"
#include "game/core/services/shop_items.hpp"
#include "game/ui/shop/shop_item_type.hpp"

namespace game {

class ShopItem;
class ShopScreen;
class ShopTabButton;

class ShopTabData {
  public:
    int index = 0;  // position of its tab button
    ShopItemType tabType = ShopItemType::Melee;
    // The card of the equipped item, or the category's coming-soon card.
    engine::Ref<ShopItem> equippedItem;
    ShopScreen* shopScreen = nullptr;
    engine::Ref<ShopTabButton> tabButton;
    std::vector<engine::Ref<ShopItem>> items;

    // Stores both and destroys the cards made before.
    void Initialize(ShopItemType type, ShopScreen* screen);
    // A card for the entry from the item template; none for a key already in the tab.
    void AddItem(const ShopItemData& data);
    // A card without entry (the coming-soon card) at the strip page.
    void AddCustomItem(ShopItem* item, int page);
    void SetupItem(ShopItem* item, int page);
    bool Contains(const ShopItem* item) const;
};

}  // namespace game
