/*
 * Runs the main menu: opening it writes the level number and shows or hides the shop, missions and
 * user panel by remote level thresholds. The registrations map operation names to the button
 * methods, so authored buttons can reach them by name. The settings, missions and shop buttons
 * share one helper that gives click feedback and then opens the screen. The start button first
 * lets the focused offer card take the press and starts the game only when the card declines.
 */
#include "game/ui/screens/main_menu_screen.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/text.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/ui/offers/user_panel.hpp"
#include "game/ui/offers/user_panel_offer.hpp"
#include "game/ui/screens/game_ui.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MAIN_MENU_SCREEN_REGISTERED =
    engine::ComponentTypes::Register<MainMenuScreen>("MainMenuScreen");
[[maybe_unused]] const bool MAIN_MENU_SCREEN_OPERATIONS_REGISTERED =
    engine::Operations::Register<MainMenuScreen>("MainMenuScreen",
                                                 {
                                                     {"StartGameButton", &MainMenuScreen::StartGameButton},
                                                     {"SettingsButton", &MainMenuScreen::SettingsButton},
                                                     {"MissionsButton", &MainMenuScreen::MissionsButton},
                                                     {"ShopButton", &MainMenuScreen::ShopButton},
                                                 });

void OpenFromMenu(GameScreenType type) {
    if (!GameUI::I) return;
    GameUI::I->ClickFeedback(SoundManager::ButtonType::Settings, true);
    GameUI::I->OpenScreen(type, false, false);
}
}  // namespace

void MainMenuScreen::Describe(engine::Fields& f) {
    GameScreen::Describe(f);
    f("levelText", levelText);
    f("shopButton", shopButton);
    f("missionsButton", missionsButton);
    f("userPanel", userPanel);
}

void MainMenuScreen::Open() {
    GameScreen::Open();
    // The saved level counts from 0, and the thresholds are compared with the shown number: a
    // saved 4 reads "Level 5" and passes a threshold of 5, but not one of 6.
    int level = Save::gameData().currentLevel + 1;
    if (levelText) levelText->SetText(engine::Log::Format("Level {0}", level));
    const QuorvKitGameConfig& config = GameConfig();
    if (shopButton) shopButton->SetActive(level >= config.progressionEnableShopFrom);
    if (missionsButton) missionsButton->SetActive(level >= config.progressionEnableMissionsFrom);
    if (userPanel) {
        userPanel->gameObject()->SetActive(level >= config.progressionEnableUserPanelFrom);
        // Setup runs even when the line above has just hidden the panel.
        userPanel->Setup(true);
    }
}

void MainMenuScreen::StartGameButton() {
    if (GameUI::I) GameUI::I->ClickFeedback(SoundManager::ButtonType::Settings, true);
    // A card that took the press ends it here, so the plain start doesn't run on top of the card's
    // own action.
    if (PlayFocusedOffer()) return;
    if (GameManager::I) GameManager::I->StartGame();
}

bool MainMenuScreen::PlayFocusedOffer() {
    using State = UserPanelOffer::OfferState;
    // The cast gives null both for no focused item and for an item of another type; either way the
    // result is false and the game starts plainly.
    auto* offer = userPanel ? dynamic_cast<UserPanelOffer*>(userPanel->focusedItem.get()) : nullptr;
    if (!offer) return false;
    // This state is tested before the remote switch, so an unlocked card is tried whatever the
    // switch says.
    if (offer->state == State::Unlocked) {
        offer->TryGear();
        return true;
    }
    // The remote switch lets the start button watch the focused card's advertisement.
    if (GameConfig().offersUserPanelAutoWatchAd != 1) return false;
    if (offer->state == State::UnlockableForAd) {
        offer->UnlockForAd();
        return true;
    }
    if (offer->state == State::KeepableForAd) {
        offer->KeepForAd();
        return true;
    }
    return false;
}

void MainMenuScreen::SettingsButton() {
    OpenFromMenu(GameScreenType::Settings);
}

void MainMenuScreen::MissionsButton() {
    OpenFromMenu(GameScreenType::Missions);
}

void MainMenuScreen::ShopButton() {
    OpenFromMenu(GameScreenType::Shop);
}

}  // namespace game
