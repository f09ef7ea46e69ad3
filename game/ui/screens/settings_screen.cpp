#include "game/ui/screens/settings_screen.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "game/ui/debug/debug_panel.hpp"
#include "game/ui/screens/game_ui.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool SETTINGS_SCREEN_REGISTERED =
    engine::ComponentTypes::Register<SettingsScreen>("SettingsScreen");
// The strings are the names under which these methods are registered as operations; renaming one
// here breaks whatever refers to it by the old name.
[[maybe_unused]] const bool SETTINGS_SCREEN_OPERATIONS_REGISTERED =
    engine::Operations::Register<SettingsScreen>("SettingsScreen",
                                                 {
                                                     {"BackButton", &SettingsScreen::BackButton},
                                                     {"MainMenuButton", &SettingsScreen::MainMenuButton},
                                                     {"ToggleDebugPanel", &SettingsScreen::ToggleDebugPanel},
                                                     {"WithdrawConsent", &SettingsScreen::WithdrawConsent},
                                                 });

// Both back buttons share this path and differ only in the click type they pass on.
void BackToMenu(SoundManager::ButtonType type) {
    if (!GameUI::I) return;
    GameUI::I->ClickFeedback(type, true);
    GameUI::I->OpenScreen(GameScreenType::MainMenu, false, false);
}
}  // namespace

void SettingsScreen::BackButton() {
    BackToMenu(SoundManager::ButtonType::Back);
}

void SettingsScreen::MainMenuButton() {
    BackToMenu(SoundManager::ButtonType::Default);
}

void SettingsScreen::ToggleDebugPanel() {
    // Needs both the interface and its panel reference; if either is unset the press is ignored.
    if (GameUI::I && GameUI::I->debugPanel) GameUI::I->debugPanel->OpenPanel(true);
}

void SettingsScreen::WithdrawConsent() {
    engine::Engine::Current().GetSystem<engine::QuorvKit>().revokeGdprConsent();
}

}  // namespace game
