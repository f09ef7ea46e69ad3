#include "game/ui/shop/shop_tab_button.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/ui/image.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/ui/screens/item_display.hpp"
#include "game/ui/shop/shop_item.hpp"
#include "game/ui/shop/shop_screen.hpp"
#include "game/ui/shop/shop_tab_data.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool SHOP_TAB_BUTTON_REGISTERED =
    engine::ComponentTypes::Register<ShopTabButton>("ShopTabButton");
[[maybe_unused]] const bool SHOP_TAB_BUTTON_OPERATIONS_REGISTERED =
    engine::Operations::Register<ShopTabButton>("ShopTabButton", {{"TabButton", &ShopTabButton::TabButton}});
}  // namespace

void ShopTabButton::Describe(engine::Fields& f) {
    f("tabType", tabType);
    f("background", background);
    f("icon", icon);
}

void ShopTabButton::Setup(bool enabled, ShopScreen* screen) {
    shopScreen = screen;
    if (ShopTabData* tab = screen ? screen->Tab(tabType) : nullptr) tab->tabButton = this;
    Toggle(enabled, true);
}

void ShopTabButton::Toggle(bool enable, bool force) {
    if (active == enable && !force) return;
    active = enable;
    const Tabs* look = shopScreen ? &shopScreen->tabs : nullptr;
    if (enable) {
        if (!force && SoundManager::I) SoundManager::I->ShopButtonClick(ACTIVATE_CLICK);
        transform()->SetAsLastSibling();
    } else {
        transform()->SetAsFirstSibling();
    }
    if (!look) return;
    if (icon) icon->color = enable ? look->colorActive : look->colorInactive;
    ItemDisplay::ShowIcon(background.get(),
                          enable ? look->backgroundActive.get() : look->backgroundInactive.get());
}

void ShopTabButton::TabButton() {
    ShopTabData* tab = shopScreen ? shopScreen->Tab(tabType) : nullptr;
    if (!tab) return;
    if (ShopItem* equipped = tab->equippedItem.get()) {
        shopScreen->FocusItem(equipped);
    } else if (!tab->items.empty() && tab->items.front()) {
        shopScreen->FocusItem(tab->items.front().get());
    }
}

}  // namespace game
