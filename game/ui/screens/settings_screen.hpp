#pragma once
// The settings screen: back to the main menu and the developer panel; its content holds the
// settings themselves.
#include "game/ui/screens/game_screen.hpp"

namespace game {

class SettingsScreen : public GameScreen {
  public:
    void BackButton();
    void MainMenuButton();
    // Opens the developer panel with time frozen.
    void ToggleDebugPanel();
    // Withdraws the player's consent, as the content's consent buttons do.
    void WithdrawConsent();
};

}  // namespace game
