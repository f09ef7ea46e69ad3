#include "game/ui/offers/user_panel_offer.hpp"

#include "engine/anim/animator.hpp"
#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/color.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/records/gear_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/utilities/whole_number.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/player/player.hpp"
#include "game/ui/offers/gear_unlock.hpp"
#include "game/ui/offers/user_panel.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/i_reward_reveal.hpp"
#include "game/ui/screens/item_display.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool USER_PANEL_OFFER_REGISTERED =
    engine::ComponentTypes::Register<UserPanelOffer>("UserPanelOffer");
[[maybe_unused]] const bool USER_PANEL_OFFER_OPERATIONS_REGISTERED =
    engine::Operations::Register<UserPanelOffer>("UserPanelOffer",
                                                 {{"ItemButton", &UserPanelOffer::ItemButton}});

constexpr const char* LOCKED_TEXT = "<sprite=\"Lock\" index=0>Soon";
constexpr const char* COIN_SPRITE = "<sprite=\"Coin\" index=0>";
constexpr const char* AD_UNAVAILABLE = "Ad unavailable";
constexpr const char* NOT_ENOUGH_COINS = "Not enough coins";
const engine::Color AD_READY_TINT = engine::Color::FromBytes(255, 232, 79, 255);

void SetSprite(const engine::Ref<engine::Image>& image, const engine::AssetRef<engine::Sprite>& sprite) {
    ItemDisplay::ShowIcon(image.get(), sprite.get());
}

void Show(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

engine::QuorvKit& Sdk() {
    return engine::Engine::Current().GetSystem<engine::QuorvKit>();
}
}  // namespace

void UserPanelOffer::Describe(engine::Fields& f) {
    f("background", background);
    f("icon", icon);
    f("adIcon", adIcon);
    f("iconRect", iconRect);
    f("popupAnim", popupAnim);
    f("popupText", popupText);
    f("button", button);
    f("buttonBackground", buttonBackground);
    f("buttonText", buttonText);
    f("tries", tries);
    f("unlimitedText", unlimitedText);
}

bool UserPanelOffer::Setup(const UserPanelOfferData& offer, bool refreshGraphics) {
    data = offer;
    gearData = AssetManager::I ? AssetManager::I->AllGear().Find(offer.i) : nullptr;
    price = 0;
    const std::optional<UserPanelOfferData>& tried = Save::itemData().unlockedUserPanelOffer;
    if (!gearData) {
        engine::Log::Warning("The user-panel offer names no known gear (" + offer.i + ")", this);
        state = OfferState::Locked;
    } else if (offer.p == PLAY) {
        state = OfferState::Playable;
    } else if (tried && tried->i == offer.i) {
        state = OfferState::Unlocked;
    } else if (offer.p == KEEP) {
        state = OfferState::KeepableForAd;
    } else if (offer.p == TRY) {
        state = OfferState::UnlockableForAd;
    } else if (std::optional<int> coins = ParseWholeNumber(offer.p)) {
        state = OfferState::UnlockableForCoins;
        price = *coins;
    } else {
        state = OfferState::Locked;
    }
    if (refreshGraphics) RefreshGraphics();
    return gearData != nullptr;
}

void UserPanelOffer::RefreshGraphics() {
    if (gearData) {
        ItemDisplay::ShowIcon(icon.get(), gearData->Icon());
        ItemDisplay::ApplyOrientation(iconRect.get(), gearData->UserPanelOrientation());
    }
    UserPanel* panel = userPanel.get();
    if (!panel) return;
    const auto pips = [this](const engine::AssetRef<engine::Sprite>* sprite, int available,
                             const engine::AssetRef<engine::Sprite>* used) {
        for (int k = 0; k < static_cast<int>(tries.size()); ++k) {
            Show(tries[k].get(), sprite != nullptr);
            if (sprite) SetSprite(tries[k], k < available || !used ? *sprite : *used);
        }
    };
    const auto label = [this](const std::string& text, const std::shared_ptr<engine::Material>& font) {
        engine::Text* target = buttonText.get();
        if (!target) return;
        target->SetText(text);
        target->fontSharedMaterial = font;
    };
    Show(adIcon.get(), false);
    Show(unlimitedText.get(), state == OfferState::Playable);
    adWatch_.Stop();
    switch (state) {
        case OfferState::Locked:
            SetSprite(background, panel->offerBackgroundLocked);
            SetSprite(buttonBackground, panel->offerButtonLocked);
            label(LOCKED_TEXT, panel->defaultFontAsset);
            pips(nullptr, 0, nullptr);
            break;
        case OfferState::Unlocked:
            SetSprite(background, panel->offerBackgroundUnlocked);
            SetSprite(buttonBackground, panel->offerButtonUnlocked);
            label("Use", panel->defaultFontAsset);
            pips(&panel->offerTryAvailable, Save::itemData().unlockedUserPanelOfferTriesLeft,
                 &panel->offerTryUsed);
            break;
        case OfferState::Playable:
            SetSprite(background, panel->offerBackgroundAvailable);
            SetSprite(buttonBackground, panel->offerButtonAvailable);
            label("Play", panel->defaultFontAsset);
            pips(nullptr, 0, nullptr);
            break;
        case OfferState::KeepableForAd:
        case OfferState::UnlockableForAd: {
            const bool keep = state == OfferState::KeepableForAd;
            SetSprite(background, panel->offerBackgroundWatchAd);
            WatchAdAvailability(keep ? KEEP_PLACEMENT : UNLOCK_PLACEMENT);
            SetSprite(buttonBackground, panel->offerButtonWatchAd);
            label(keep ? "Keep" : "Try", panel->defaultFontAsset);
            if (keep)
                pips(nullptr, 0, nullptr);
            else
                pips(&panel->offerTryWatchAd, MAX_USER_PANEL_OFFER_TRIES, nullptr);
            break;
        }
        case OfferState::UnlockableForCoins:
            SetSprite(background, panel->offerBackgroundPurchase);
            SetSprite(buttonBackground, panel->offerButtonPurchase);
            label(data.p + COIN_SPRITE, panel->purchaseFontAsset);
            pips(&panel->offerTryPurchase, MAX_USER_PANEL_OFFER_TRIES, nullptr);
            break;
    }
}

void UserPanelOffer::ShowAdReady(bool ready) {
    UserPanel* panel = userPanel.get();
    if (panel) SetSprite(buttonBackground, ready ? panel->offerButtonAvailable : panel->offerButtonLocked);
    if (adIcon) adIcon->color = ready ? AD_READY_TINT : engine::Color::white();
}

void UserPanelOffer::WatchAdAvailability(const char* placement) {
    Show(adIcon.get(), true);
    // The card's object may be switched off while the menu is hidden; the watch then only
    // shows the look for now.
    adWatch_.Start(
        *this, this, placement, [this](bool ready) { ShowAdReady(ready); },
        [this] { return state == OfferState::KeepableForAd || state == OfferState::UnlockableForAd; });
}

void UserPanelOffer::ItemButton() {
    if (GameUI::I) GameUI::I->ClickFeedback(SoundManager::ButtonType::Default, true);
    UserPanel* panel = userPanel.get();
    if (panel && !panel->IsItemFocused(this)) {
        panel->FocusItem(this);
        return;
    }
    switch (state) {
        case OfferState::Unlocked:
            TryGear();
            break;
        case OfferState::Playable:
            if (GameManager::I) GameManager::I->StartGame();
            break;
        case OfferState::KeepableForAd:
            KeepForAd();
            break;
        case OfferState::UnlockableForAd:
            UnlockForAd();
            break;
        case OfferState::UnlockableForCoins:
            UnlockForCoins();
            break;
        case OfferState::Locked:
            break;
    }
}

void UserPanelOffer::ShowReward(bool showTries) {
    if (IRewardReveal* reveal = RewardReveal()) reveal->ShowReward(gearData, showTries, false, true, 0);
}

void UserPanelOffer::UnlockForAd() {
    engine::Ref<UserPanelOffer> self(this);
    Sdk().showRewarded(UNLOCK_PLACEMENT, [self](bool success) {
        UserPanelOffer* card = self.get();
        if (!card) return;
        if (!success) {
            card->PopupText(AD_UNAVAILABLE);
            return;
        }
        Save::itemData().unlockedUserPanelOffer = card->data;
        Save::itemData().unlockedUserPanelOfferTriesLeft = MAX_USER_PANEL_OFFER_TRIES;
        Save::itemData().Save();
        card->Setup(card->data, card->userPanel.get() != nullptr);
        card->ShowReward(true);
    });
}

void UserPanelOffer::TryGear() {
    if (button) button->interactable = false;
    // Only a completed level uses up a try.
    EventManager::levelCompletedEvent().Add([] {
        Save::ItemSaveData& items = Save::itemData();
        items.unlockedUserPanelOfferTriesLeft -= 1;
        if (items.unlockedUserPanelOfferTriesLeft <= 0) items.unlockedUserPanelOffer.reset();
        items.Save();
    });
    if (Player* player = Player::I) {
        player->usingOffer = true;
        if (auto* ranged = dynamic_cast<RangedWeaponData*>(gearData)) player->rangedWeaponOverride = ranged;
        if (auto* melee = dynamic_cast<MeleeWeaponData*>(gearData)) player->meleeWeaponOverride = melee;
    }
    if (GameManager::I) GameManager::I->StartGame();
}

void UserPanelOffer::KeepForAd() {
    engine::Ref<UserPanelOffer> self(this);
    Sdk().showRewarded(KEEP_PLACEMENT, [self](bool success) {
        UserPanelOffer* card = self.get();
        if (!card) return;
        if (!success) {
            card->PopupText(AD_UNAVAILABLE);
            return;
        }
        if (card->gearData) UnlockOfferedGear(*card->gearData);
        card->ShowReward(false);
        UserPanel* panel = card->userPanel.get();
        if (!panel) return;
        panel->RemoveItem(card);
        panel->SetupScrollView();
    });
}

void UserPanelOffer::UnlockForCoins() {
    if (Save::gameData().money < price) {
        PopupText(NOT_ENOUGH_COINS);
        return;
    }
    if (gearData) UnlockOfferedGear(*gearData);
    Save::gameData().AddMoney(-price);
    ShowReward(false);
    UserPanel* panel = userPanel.get();
    if (!panel) return;
    panel->RemoveItem(this);
    panel->Setup(true);
}

void UserPanelOffer::PopupText(const std::string& text) {
    if (popupText) popupText->SetText(text);
    if (popupAnim) popupAnim->SetTrigger(AnimHash::APPEAR);
}

}  // namespace game
