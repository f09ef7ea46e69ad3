#include "game/ui/shop/shop_screen.hpp"
#include "game/pawns/player/player_loadout.hpp"

#include <optional>

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/haptics/haptics.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "game/core/records/item_record.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/item_display.hpp"
#include "game/ui/shop/shop_item.hpp"
#include "game/ui/shop/shop_tab_button.hpp"
#include "game/ui/widgets/snap_carousel.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool SHOP_SCREEN_REGISTERED =
    engine::ComponentTypes::Register<ShopScreen>("ShopScreen");
[[maybe_unused]] const bool SHOP_SCREEN_OPERATIONS_REGISTERED = engine::Operations::Register<ShopScreen>(
    "ShopScreen", {
                      {"BackButton", &ShopScreen::BackButton},
                      {"NextButton", &ShopScreen::NextButton},
                      {"PreviousButton", &ShopScreen::PreviousButton},
                      {"ActionButton", &ShopScreen::ActionButton},
                  });

constexpr const char* LOCK = "<sprite=\"Lock\" index=0>";

void ShopClick(int id) {
    if (SoundManager::I) SoundManager::I->ShopButtonClick(id);
}

// The category of a listed key, or none when the catalogue has no such weapon or skin.
std::optional<ShopItemType> CategoryOf(const AssetManager& assets, const std::string& key) {
    if (assets.AllMeleeWeapons().Find(key)) return ShopItemType::Melee;
    if (assets.AllRangedWeapons().Find(key)) return ShopItemType::Ranged;
    if (assets.AllPlayerSkins().Find(key)) return ShopItemType::Skin;
    return std::nullopt;
}

void DestroyDetached(engine::Transform* transform) {
    if (!transform) return;
    transform->SetParent(nullptr);
    engine::DestroyImmediate(transform->gameObject());
}
}  // namespace

void ShopScreen::Describe(engine::Fields& f) {
    GameScreen::Describe(f);
    f("shop", shop);
    f("cameras", cameras);
    f("tabs", tabs);
    f("tabButtons", tabButtons);
}

ShopTabData* ShopScreen::Tab(ShopItemType category) {
    auto it = items.find(category);
    return it == items.end() ? nullptr : &it->second;
}

void ShopScreen::Open() {
    const auto* list = AssetManager::I ? &AssetManager::I->AllShopItems() : nullptr;
    if (!list || !*list || (*list)->empty()) {
        if (GameUI::I) GameUI::I->OpenPreviousScreen();
        return;
    }
    GameScreen::Open();
    if (!setupDone) {
        Setup();
    } else if (!tabButtons.empty() && tabButtons.front()) {
        SelectEquippedTypeWeapon(tabButtons.front()->tabType);
    }
}

void ShopScreen::Setup() {
    for (auto& [category, tab] : items) tab.Initialize(category, this);
    for (auto it = itemFixers.rbegin(); it != itemFixers.rend(); ++it) DestroyDetached(it->get());
    itemFixers.clear();
    hasEndItemFixer = false;

    const AssetManager& assets = *AssetManager::I;
    for (const ShopItemData& entry : *assets.AllShopItems()) {
        std::optional<ShopItemType> category = CategoryOf(assets, entry.k);
        if (category) items[*category].AddItem(entry);
    }

    int page = -1;
    for (std::size_t j = 0; j < tabButtons.size(); ++j) {
        ShopTabButton* button = tabButtons[j].get();
        if (!button) continue;
        button->Setup(j == 0, this);
        ShopTabData& tab = items[button->tabType];
        tab.index = static_cast<int>(j);
        if (!tab.items.empty()) {
            int k = 0;
            for (const engine::Ref<ShopItem>& card : tab.items) {
                if (card) tab.SetupItem(card.get(), page + 1 + k);
                ++k;
            }
            page += static_cast<int>(tab.items.size());
            continue;
        }
        if (j == 0) AddSpacer(page);
        engine::SceneObject* card =
            shop.comingSoonTemplate ? engine::Instantiate(shop.comingSoonTemplate.get(), shop.ItemHolder())
                                    : nullptr;
        ShopItem* comingSoon = card ? card->GetComponent<ShopItem>() : nullptr;
        if (comingSoon) {
            page += 1;
            tab.AddCustomItem(comingSoon, page);
        }
        if (j + 1 == tabButtons.size()) {
            hasEndItemFixer = true;
            AddSpacer(page);
        }
    }
    SetupScrollView();
    setupDone = true;
}

void ShopScreen::AddSpacer(int& page) {
    if (!shop.carousel || shop.carousel->centerEndElements) return;
    engine::SceneObject* spacer = gameObject()->scene()->CreateObject(
        SPACER_NAME, shop.itemHolder ? shop.itemHolder->transform() : nullptr);
    auto* rect = spacer->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(engine::Vector2(1.0f, 1.0f));
    page += 1;
    rect->transform()->SetSiblingIndex(page);
    itemFixers.emplace_back(rect->transform());
}

void ShopScreen::SetupScrollView() {
    if (shop.scrollRect) {
        shop.scrollRect->gameObject()->SetActive(true);
        shop.scrollRect->SetEnabled(true);
    }
    if (shop.carousel) shop.carousel->Setup();
    if (!tabButtons.empty() && tabButtons.front()) SelectEquippedTypeWeapon(tabButtons.front()->tabType);
    if (shop.carousel) shop.carousel->pageChangedEvent.Add(this, &ShopScreen::OnPageChanged);
}

void ShopScreen::OnPageChanged() {
    SelectItem(focusedItem.get());
}

void ShopScreen::SelectEquippedTypeWeapon(ShopItemType itemType) {
    ShopItem* previous = selectedItem.get();
    ShopTabData* tab = Tab(itemType);
    ShopItem* start = tab ? tab->equippedItem.get() : nullptr;
    // A category whose listed items are all locked starts on its first card.
    if (!start && tab && !tab->items.empty()) start = tab->items.front().get();
    if (!start) return;
    focusedItem = start;
    if (shop.carousel) shop.carousel->SetPage(start->index);
    start->RefreshFocus();
    SelectItem(start);
    if (previous) previous->RefreshFocus();
}

void ShopScreen::Update() {
    ShopItem* old = focusedItem.get();
    focusedItem = GetFocusedShopItem();
    ShopItem* now = focusedItem.get();
    if (now == old || now == selectedItem.get()) return;
    if (old) old->RefreshFocus();
    if (now) now->RefreshFocus();
    engine::Engine::Current().GetSystem<engine::Haptics>().Play(engine::HapticType::LightImpact);
}

ShopItem* ShopScreen::GetFocusedShopItem() const {
    if (!shop.carousel) return nullptr;
    const SnapCarousel& carousel = *shop.carousel;
    int page = carousel.GetNearestPage();
    if (!carousel.centerEndElements && hasEndItemFixer && page == carousel.GetPageCount() - 1) page -= 1;
    for (const auto& [category, tab] : items) {
        for (const engine::Ref<ShopItem>& card : tab.items) {
            if (card && card->index == page) return card.get();
        }
    }
    return nullptr;
}

void ShopScreen::FocusItem(ShopItem* item) {
    if (!item) return;
    if (shop.carousel) shop.carousel->LerpToPage(item->index);
    RefreshTabs(item);
}

void ShopScreen::SelectItem(ShopItem* item) {
    if (item != selectedItem.get()) {
        ShopItem* old = selectedItem.get();
        selectedItem = item;
        if (item) item->EquipItem(false);
        if (old) old->RefreshState(false);
    }
    RefreshActionButton();
    RefreshTabs(nullptr);
}

void ShopScreen::RefreshTabs(ShopItem* item) {
    if (!item) item = selectedItem.get();
    ShopItemType category = ShopItemType::Melee;
    bool found = false;
    for (auto& [tabType, tab] : items) {
        bool holds = tab.Contains(item);
        if (holds) {
            category = tabType;
            found = true;
        }
        if (tab.tabButton) tab.tabButton->Toggle(holds, false);
    }
    if (!found || !CameraSystem::I) return;
    for (const ShopCamera& camera : cameras) {
        if (camera.type != category) continue;
        if (camera.camera && camera.camera.get() != CameraSystem::I->currentVirtualCamera())
            CameraSystem::I->SetVirtualCamera(camera.camera.get(), CAMERA_BLEND_SECONDS);
        return;
    }
}

void ShopScreen::RefreshActionButton() {
    ShopItem* item = selectedItem.get();
    const ItemRecord* record = item ? item->itemData : nullptr;
    if (shop.itemTitleText) shop.itemTitleText->SetText(record ? record->TitleText() : "");
    engine::Sprite* look = shop.unavailableButton.get();
    bool yellow = false;
    std::string text = std::string(LOCK) + "Soon";
    const std::string amount = item && item->data ? std::to_string(item->data->a) : "0";
    if (record) {
        switch (item->state) {
            case ShopItem::ItemState::Equipped:
                look = shop.equippedButton.get();
                yellow = true;
                text = "Play";
                break;
            case ShopItem::ItemState::Available:
                look = shop.availableButton.get();
                yellow = true;
                text = "Select";
                break;
            case ShopItem::ItemState::Unavailable:
                break;
            case ShopItem::ItemState::ForCoins:
                look = shop.purchasableButton.get();
                yellow = true;
                text = amount + "<sprite=\"Coin\" index=0>";
                break;
            case ShopItem::ItemState::ForRank:
                text = std::string(LOCK) + "Rank " + amount;
                break;
            case ShopItem::ItemState::ForAd:
                look = shop.watchableButton.get();
                yellow = true;
                text = "Get<sprite=\"AdYellow\" index=0>";
                break;
            case ShopItem::ItemState::ForMission:
                look = shop.watchableButton.get();
                text = std::string(LOCK) + "Goals";
                break;
        }
    }
    ItemDisplay::ShowIcon(shop.actionButtonBackground.get(), look);
    if (!shop.actionButtonText) return;
    shop.actionButtonText->fontSharedMaterial =
        yellow ? shop.yellowDefaultFontAsset : shop.whiteDefaultFontAsset;
    shop.actionButtonText->SetText(text);
}

void ShopScreen::PopupText(const std::string& text) {
    if (shop.popupText) shop.popupText->SetText(text);
    if (shop.popupAnim) shop.popupAnim->SetTrigger(AnimHash::APPEAR);
}

void ShopScreen::BackButton() {
    if (GameUI::I) GameUI::I->ClickFeedback(SoundManager::ButtonType::Back, true);
    if (CameraSystem::I) CameraSystem::I->SetCameraByType(GameCameraType::MainMenu, CAMERA_BLEND_SECONDS);
    PlayerLoadout::SetPlayerSkin(nullptr, true);
    if (GameUI::I) GameUI::I->OpenScreen(GameScreenType::MainMenu, false, false);
}

void ShopScreen::NextButton() {
    ShopClick(NEXT_CLICK);
    if (shop.carousel) shop.carousel->NextScreen();
    RefreshTabs(nullptr);
}

void ShopScreen::PreviousButton() {
    ShopClick(PREVIOUS_CLICK);
    if (shop.carousel) shop.carousel->PreviousScreen();
    RefreshTabs(nullptr);
}

void ShopScreen::ActionButton() {
    if (ShopItem* item = selectedItem.get()) item->ShopActionButton();
}

}  // namespace game
