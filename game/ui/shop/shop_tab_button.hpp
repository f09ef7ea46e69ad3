#pragma once
// A tab button of the shop: lit and drawn on top while its category's card is selected; a
// click glides the strip to the category's equipped card.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/ui/shop/shop_item_type.hpp"

namespace engine {
class Image;
}

namespace game {

class ShopScreen;

class ShopTabButton final : public engine::Component {
  public:
    // Shop click played when a tab lights up by itself.
    static constexpr int ACTIVATE_CLICK = 3;

    // Authored.
    ShopItemType tabType = ShopItemType::Melee;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> icon;

    bool active = false;
    ShopScreen* shopScreen = nullptr;

    void Describe(engine::Fields& f) override;

    // Registers itself as its category's button and sets its look at once.
    void Setup(bool enabled, ShopScreen* screen);
    void Toggle(bool enable, bool force);
    // Click.
    void TabButton();
};

}  // namespace game
