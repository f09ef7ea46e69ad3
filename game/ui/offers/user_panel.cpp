#include "game/ui/offers/user_panel.hpp"
#include "game/pawns/player/player_loadout.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/material.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/player/player.hpp"
#include "game/ui/offers/user_panel_item.hpp"
#include "game/ui/offers/user_panel_offer.hpp"
#include "game/ui/widgets/snap_carousel.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool USER_PANEL_REGISTERED = engine::ComponentTypes::Register<UserPanel>("UserPanel");
[[maybe_unused]] const bool USER_PANEL_OPERATIONS_REGISTERED = engine::Operations::Register<UserPanel>(
    "UserPanel", {{"NextButton", &UserPanel::NextButton}, {"PrevButton", &UserPanel::PrevButton}});

void SetArrow(const engine::Ref<engine::Button>& button, const engine::Ref<engine::Image>& graphic, bool on) {
    if (button) button->interactable = on;
    if (graphic) graphic->raycastTarget = on;
}
}  // namespace

void UserPanel::Describe(engine::Fields& f) {
    f("offerScrollRect", offerScrollRect);
    f("offerCarousel", offerCarousel);
    f("offerTemplate", offerTemplate);
    f("offerHolder", offerHolder);
    f("defaultFontAsset", defaultFontAsset);
    f("purchaseFontAsset", purchaseFontAsset);
    f("offerBackgroundAvailable", offerBackgroundAvailable);
    f("offerBackgroundLocked", offerBackgroundLocked);
    f("offerBackgroundUnlocked", offerBackgroundUnlocked);
    f("offerBackgroundPurchase", offerBackgroundPurchase);
    f("offerBackgroundWatchAd", offerBackgroundWatchAd);
    f("offerButtonAvailable", offerButtonAvailable);
    f("offerButtonLocked", offerButtonLocked);
    f("offerButtonUnlocked", offerButtonUnlocked);
    f("offerButtonPurchase", offerButtonPurchase);
    f("offerButtonWatchAd", offerButtonWatchAd);
    f("offerTryAvailable", offerTryAvailable);
    f("offerTryUsed", offerTryUsed);
    f("offerTryPurchase", offerTryPurchase);
    f("offerTryWatchAd", offerTryWatchAd);
    f("nextButton", nextButton);
    f("previousButton", previousButton);
    f("nextButtonGraphic", nextButtonGraphic);
    f("previousButtonGraphic", previousButtonGraphic);
    f("tapToStartText", tapToStartText);
}

void UserPanel::Awake() {
    ParseOffersData();
}

void UserPanel::ParseOffersData() {
    offers = OfferRhythm::FromConfig();
}

std::optional<UserPanelOfferData> UserPanel::GetUserPanelOfferByLevel(int level) const {
    return offers.OfferByLevel(level);
}

void UserPanel::Setup(bool force) {
    if (setupDone && !force) return;
    while (!items.empty()) {
        UserPanelItem* last = items.back().get();
        if (last)
            RemoveItem(last);
        else
            items.pop_back();
    }
    RangedWeaponData* weapon = PlayerLoadout::CurrentRangedWeapon();
    if (weapon && offerTemplate) {
        engine::SceneObject* card = engine::Instantiate(offerTemplate.get(), offerHolder.get());
        if (card) card->SetActive(true);
        if (auto* offer = card ? card->GetComponent<UserPanelOffer>() : nullptr) {
            offer->Initialize(this);
            offer->Setup(UserPanelOfferData{weapon->name(), UserPanelOffer::PLAY}, true);
            items.emplace_back(offer);
        }
    }
    SetupScrollView();
    setupDone = true;
}

void UserPanel::SetupScrollView() {
    const bool any = !items.empty();
    if (tapToStartText) tapToStartText->gameObject()->SetActive(!any);
    if (!any) {
        if (offerScrollRect) offerScrollRect->gameObject()->SetActive(false);
        if (nextButton) nextButton->gameObject()->SetActive(false);
        if (previousButton) previousButton->gameObject()->SetActive(false);
        return;
    }
    const bool several = items.size() >= 2;
    if (offerScrollRect) {
        offerScrollRect->gameObject()->SetActive(true);
        offerScrollRect->SetEnabled(several);
    }
    if (nextButton) nextButton->gameObject()->SetActive(several);
    if (previousButton) previousButton->gameObject()->SetActive(several);
    if (offerCarousel) {
        offerCarousel->Setup();
        if (!pageListenerAdded_) offerCarousel->pageChangedEvent.Add(this, &UserPanel::RefreshFocusedItem);
        pageListenerAdded_ = true;
    }
    RefreshFocusedItem();
}

int UserPanel::IndexOf(const UserPanelItem* item) const {
    auto it = std::find_if(items.begin(), items.end(),
                           [item](const engine::Ref<UserPanelItem>& entry) { return entry.get() == item; });
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void UserPanel::RefreshFocusedItem() {
    const int page = offerCarousel ? offerCarousel->GetCurrentClampedPageIndex() : 0;
    focusedItem = page >= 0 && page < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(page)]
                                                                     : engine::Ref<UserPanelItem>();
    RefreshArrowButtons();
    auto* offer = dynamic_cast<UserPanelOffer*>(focusedItem.get());
    auto* weapon = offer ? dynamic_cast<WeaponData*>(offer->gearData) : nullptr;
    Player* player = Player::I;
    if (!weapon || !player) return;
    const PlayerCombatSystem* combat = player->playerCombat.get();
    // The menu's player model holds the focused weapon; the choice is not saved.
    if (PawnInventory* inventory = player->inventory.get())
        inventory->StoreWeapon(weapon, combat && weapon->GetType() == combat->mode, false, false);
}

void UserPanel::RefreshArrowButtons() {
    if (items.size() < 2 || !offerCarousel) {
        SetArrow(nextButton, nextButtonGraphic, false);
        SetArrow(previousButton, previousButtonGraphic, false);
        return;
    }
    SetArrow(nextButton, nextButtonGraphic, !offerCarousel->IsFocusedOnLastPage());
    SetArrow(previousButton, previousButtonGraphic, !offerCarousel->IsFocusedOnFirstPage());
}

bool UserPanel::IsItemFocused(const UserPanelItem* item) const {
    const int page = offerCarousel ? offerCarousel->GetCurrentClampedPageIndex() : 0;
    return IndexOf(item) == page;
}

void UserPanel::FocusItem(const UserPanelItem* item) {
    const int index = IndexOf(item);
    if (index >= 0 && offerCarousel) offerCarousel->LerpToPage(index);
}

void UserPanel::NextButton() {
    if (offerCarousel) offerCarousel->NextScreen();
    RefreshArrowButtons();
}

void UserPanel::PrevButton() {
    if (offerCarousel) offerCarousel->PreviousScreen();
    RefreshArrowButtons();
}

void UserPanel::RemoveItem(UserPanelItem* item) {
    const int index = IndexOf(item);
    if (index < 0) return;
    items.erase(items.begin() + index);
    if (focusedItem.get() == item) focusedItem = nullptr;
    engine::SceneObject* object = item->gameObject();
    if (!object) return;
    object->transform()->SetParent(nullptr, false);
    engine::Destroy(object);
}

}  // namespace game
