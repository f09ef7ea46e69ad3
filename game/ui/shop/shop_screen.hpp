#pragma once
// The shop: every card of the three categories on one snapping strip, tab buttons that jump
// between the categories, a preview of the selected card on the player (unsaved until taken)
// with the camera of its category, and one action button for the selected card.
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "game/ui/screens/game_screen.hpp"
#include "game/ui/shop/shop.hpp"
#include "game/ui/shop/shop_camera.hpp"
#include "game/ui/shop/shop_item_type.hpp"
#include "game/ui/shop/shop_tab_data.hpp"
#include "game/ui/shop/tabs.hpp"

namespace engine {
class Transform;
}

namespace game {

class ShopItem;
class ShopTabButton;

class ShopScreen final : public GameScreen {
  public:
    static constexpr const char* SPACER_NAME = "ComingSoonFixer(Clone)";
    static constexpr float CAMERA_BLEND_SECONDS = 0.75f;
    static constexpr int NEXT_CLICK = 1;
    static constexpr int PREVIOUS_CLICK = 2;

    // Authored.
    Shop shop;
    std::vector<ShopCamera> cameras;
    game::Tabs tabs;
    std::vector<engine::Ref<ShopTabButton>> tabButtons;  // in the order of their categories on the strip

    engine::Ref<ShopItem> selectedItem;
    engine::Ref<ShopItem> focusedItem;
    std::map<ShopItemType, ShopTabData> items{
        {ShopItemType::Melee, {}}, {ShopItemType::Ranged, {}}, {ShopItemType::Skin, {}}};
    bool setupDone = false;
    bool hasEndItemFixer = false;  // a spacer page ends the strip
    std::vector<engine::Ref<engine::Transform>> itemFixers;

    void Describe(engine::Fields& f) override;
    // Without a shop list (none, or empty) goes back to the screen before.
    void Open() override;
    void Update() override;

    ShopTabData* Tab(ShopItemType category);

    // Buttons.
    void BackButton();
    void NextButton();
    void PreviousButton();
    void ActionButton();

    void FocusItem(ShopItem* item);
    void SelectItem(ShopItem* item);
    // Lights the tab of the item's category (the selected card's when none) and turns to its camera.
    void RefreshTabs(ShopItem* item);
    void RefreshActionButton();
    void PopupText(const std::string& text);
    void SelectEquippedTypeWeapon(ShopItemType itemType);
    ShopItem* GetFocusedShopItem() const;

  private:
    void Setup();
    void AddSpacer(int& page);
    void SetupScrollView();
    // The strip settled on a page: its card is selected.
    void OnPageChanged();
};

}  // namespace game
