#include "game/ui/shop/shop_item.hpp"
#include "game/pawns/player/player_loadout.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"
#include "engine/haptics/haptics.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/records/pawn_skin_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/levels/missions/mission_manager.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/i_reward_reveal.hpp"
#include "game/ui/screens/item_display.hpp"
#include "game/ui/shop/shop_screen.hpp"
#include "game/ui/shop/shop_tab_data.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool SHOP_ITEM_REGISTERED = engine::ComponentTypes::Register<ShopItem>("ShopItem");
[[maybe_unused]] const bool SHOP_ITEM_OPERATIONS_REGISTERED =
    engine::Operations::Register<ShopItem>("ShopItem", {{"ShopItemButton", &ShopItem::ShopItemButton}});

constexpr const char* LOCK = "<sprite=\"Lock\" index=0>";
constexpr const char* COIN = "<sprite=\"Coin\" index=0>";
constexpr const char* AD_READY = "Get<sprite=\"AdYellow\" index=0>";
constexpr const char* AD_WAITING = "Get<sprite=\"AdWhite\" index=0>";

void Haptic(engine::HapticType type) {
    engine::Engine::Current().GetSystem<engine::Haptics>().Play(type);
}

void ShopClick(int id) {
    if (SoundManager::I) SoundManager::I->ShopButtonClick(id);
}

engine::QuorvKit& Sdk() {
    return engine::Engine::Current().GetSystem<engine::QuorvKit>();
}
}  // namespace

void ShopItem::Describe(engine::Fields& f) {
    f("icon", icon);
    f("focused", focused);
    f("equipped", equipped);
    f("background", background);
    f("iconRect", iconRect);
    f("infoText", infoText);
}

ShopScreen* ShopItem::Screen() const {
    return tabData ? tabData->shopScreen : nullptr;
}

void ShopItem::Initialize(const ShopItemData* entry, ShopTabData* tab) {
    tabData = tab;
    data.reset();
    itemData = nullptr;
    if (!entry) return;
    data = *entry;
    if (!tab || !AssetManager::I) return;
    const AssetManager& assets = *AssetManager::I;
    switch (tab->tabType) {
        case ShopItemType::Melee:
            itemData = assets.AllMeleeWeapons().Find(entry->k);
            break;
        case ShopItemType::Ranged:
            itemData = assets.AllRangedWeapons().Find(entry->k);
            break;
        case ShopItemType::Skin:
            itemData = assets.AllPlayerSkins().Find(entry->k);
            break;
    }
}

void ShopItem::Setup(int page) {
    index = page;
    RefreshState(true);
    if (state == ItemState::Equipped && tabData) tabData->equippedItem = this;
}

void ShopItem::RefreshState(bool initial) {
    if (!data) return;
    if (IsItemAvailable()) {
        state = IsItemEquipped() ? ItemState::Equipped : ItemState::Available;
    } else if (data->p == "Coins") {
        state = ItemState::ForCoins;
    } else if (data->p == "Rank") {
        state = ItemState::ForRank;
    } else if (data->p == "Ad") {
        state = ItemState::ForAd;
    } else if (data->p == "Mission") {
        state = ItemState::ForMission;
    } else {
        state = ItemState::Unavailable;
    }
    RefreshGraphics(initial);
}

bool ShopItem::IsItemAvailable() const {
    if (!itemData) return false;
    if (dynamic_cast<const PawnSkinData*>(itemData)) return Save::itemData().IsSkinUnlocked(itemData->key);
    if (dynamic_cast<const GearData*>(itemData)) return Save::itemData().IsGearUnlocked(itemData->key);
    return false;
}

bool ShopItem::IsItemEquipped() const {
    if (!itemData || !AssetManager::I) return false;
    if (dynamic_cast<const PawnSkinData*>(itemData)) {
        const HumanoidSkinData* current = PlayerLoadout::CurrentSkin();
        return current && current->key == itemData->key;
    }
    if (const auto* weapon = dynamic_cast<const WeaponData*>(itemData)) {
        const WeaponData* current =
            weapon->GetType() == CombatType::Melee
                ? static_cast<const WeaponData*>(PlayerLoadout::CurrentMeleeWeapon())
                : static_cast<const WeaponData*>(PlayerLoadout::CurrentRangedWeapon());
        return current && current->key == weapon->key;
    }
    return false;
}

void ShopItem::ShowLook(engine::Sprite* backgroundSprite, const std::shared_ptr<engine::Material>& font,
                        const std::string& text) {
    ItemDisplay::ShowIcon(background.get(), backgroundSprite);
    if (!infoText) return;
    infoText->fontSharedMaterial = font;
    infoText->SetText(text);
}

void ShopItem::ShowAdReadyLook() {
    ShopScreen* screen = Screen();
    if (!screen) return;
    ShowLook(screen->shop.watchableBackground.get(), screen->shop.yellowDefaultFontAsset, AD_READY);
}

void ShopItem::RefreshGraphics(bool initial) {
    if (!data) return;
    if (initial && itemData) {
        ItemDisplay::ShowIcon(icon.get(), itemData->Icon());
        ItemDisplay::ApplyOrientation(iconRect.get(), itemData->ShopScreenOrientation());
    }
    ShopScreen* screen = Screen();
    if (!screen) return;
    const Shop& shop = screen->shop;
    if (equipped) equipped->gameObject()->SetActive(state == ItemState::Equipped);
    bool infoShown = state != ItemState::Equipped && state != ItemState::Available;
    if (infoText) infoText->gameObject()->SetActive(infoShown);
    const std::string amount = std::to_string(data->a);
    switch (state) {
        case ItemState::Equipped:
            ItemDisplay::ShowIcon(background.get(), shop.equippedBackground.get());
            break;
        case ItemState::Available:
            ItemDisplay::ShowIcon(background.get(), shop.availableBackground.get());
            break;
        case ItemState::Unavailable:
            ShowLook(shop.unavailableBackground.get(), shop.whiteDefaultFontAsset,
                     std::string("Soon") + LOCK);
            break;
        case ItemState::ForCoins:
            ShowLook(shop.purchasableBackground.get(), shop.yellowDefaultFontAsset, amount + COIN);
            break;
        case ItemState::ForRank:
            ShowLook(shop.unavailableBackground.get(), shop.whiteDefaultFontAsset, LOCK + ("Rank " + amount));
            break;
        case ItemState::ForAd:
            WatchAdAvailability();
            break;
        case ItemState::ForMission:
            ShowLook(shop.watchableBackground.get(), shop.whiteDefaultFontAsset, std::string(LOCK) + "Goals");
            break;
    }
}

void ShopItem::WatchAdAvailability() {
    // Without the interface root nothing can watch: the card offers the advertisement as ready.
    if (!GameUI::I) {
        ShowAdReadyLook();
        return;
    }
    // On the interface root, so that the watch goes on while the card's own object is off.
    adWatch_.Start(
        *GameUI::I, this, REWARDED_PLACEMENT,
        [this](bool available) {
            if (available) {
                ShowAdReadyLook();
            } else if (ShopScreen* screen = Screen()) {
                ShowLook(screen->shop.unavailableBackground.get(), screen->shop.whiteDefaultFontAsset,
                         AD_WAITING);
            }
        },
        [this] { return state == ItemState::ForAd; });
}

void ShopItem::RefreshFocus() {
    if (!data) return;
    ShopScreen* screen = Screen();
    if (focused) focused->gameObject()->SetActive(screen && screen->focusedItem.get() == this);
    if (SoundManager::I && SoundManager::I->shopTickCooldown.Allows()) {
        SoundManager::I->ShopButtonClick(FOCUS_TICK_CLICK);
        SoundManager::I->shopTickCooldown.Restart();
    }
}

void ShopItem::EquipItem(bool save) {
    if (auto* skin = dynamic_cast<HumanoidSkinData*>(itemData)) {
        PlayerLoadout::SetPlayerSkin(skin, save);
    } else if (auto* weapon = dynamic_cast<WeaponData*>(itemData)) {
        PawnInventory* inventory = Player::I ? Player::I->inventory.get() : nullptr;
        if (inventory) inventory->StoreWeapon(weapon, true, save, false);
    }
    if (!save || !tabData || tabData->equippedItem.get() == this) return;
    if (ShopItem* old = tabData->equippedItem.get()) old->RefreshState(false);
    RefreshState(false);
    tabData->equippedItem = this;
    if (ShopScreen* screen = Screen()) screen->RefreshActionButton();
}

void ShopItem::UnlockItem() {
    if (!itemData) return;
    if (dynamic_cast<PawnSkinData*>(itemData)) {
        Save::itemData().UnlockSkin(itemData->key);
    } else if (dynamic_cast<GearData*>(itemData)) {
        Save::itemData().UnlockGear(itemData->key);
    }
    Save::itemData().Save();
}

void ShopItem::ShopItemButton() {
    if (ShopScreen* screen = Screen()) screen->FocusItem(this);
}

void ShopItem::Purchased() {
    if (SoundManager::I) SoundManager::I->ButItem();
    Haptic(engine::HapticType::LightImpact);
    UnlockItem();
    EquipItem(true);
    if (IRewardReveal* reveal = RewardReveal()) reveal->ShowReward(itemData, false, false, true, 0);
}

void ShopItem::ShopActionButton() {
    if (!data) return;
    ShopScreen* screen = Screen();
    switch (state) {
        case ItemState::Equipped:
            if (GameUI::I) GameUI::I->ClickFeedback(SoundManager::ButtonType::Default, true);
            if (GameManager::I) GameManager::I->StartGame();
            break;
        case ItemState::Available:
            ShopClick(EQUIP_CLICK);
            Haptic(engine::HapticType::LightImpact);
            EquipItem(true);
            break;
        case ItemState::Unavailable:
            if (screen) screen->PopupText("Coming soon");
            break;
        case ItemState::ForCoins:
            if (Save::gameData().money < data->a) {
                ShopClick(REFUSED_CLICK);
                Haptic(engine::HapticType::Failure);
                if (screen) screen->PopupText("Not enough coins");
                break;
            }
            Save::gameData().AddMoney(-data->a);
            Purchased();
            break;
        case ItemState::ForRank:
            if (screen) screen->PopupText("Higher rank needed");
            break;
        case ItemState::ForAd: {
            engine::Ref<ShopItem> self(this);
            Sdk().showRewarded(REWARDED_PLACEMENT, [self](bool success) {
                ShopItem* item = self.get();
                if (!item) return;
                if (success) {
                    item->Purchased();
                    return;
                }
                ShopClick(REFUSED_CLICK);
                Haptic(engine::HapticType::Failure);
                if (ShopScreen* shown = item->Screen()) shown->PopupText("Ad unavailable");
            });
            break;
        }
        case ItemState::ForMission:
            if (!MissionManager::I || !MissionManager::I->missionsEnabled) break;
            PlayerLoadout::SetPlayerSkin(nullptr, true);
            if (GameUI::I) GameUI::I->OpenScreen(GameScreenType::Missions, false, false);
            break;
    }
}

}  // namespace game
