#pragma once
// The categories of the shop: a card's category and the key of a tab.

namespace game {

enum class ShopItemType {
    Melee = 0,
    Ranged = 1,
    Skin = 2,
};

}  // namespace game
