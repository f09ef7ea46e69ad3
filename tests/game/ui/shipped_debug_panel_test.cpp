// The shipped developer panel: the loading, pause and settings screens open it, its buttons
// reach the panel's actions, and it opens the audio debug panel.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/ui/debug/debug_panel.hpp"
#include "game/ui/loading/loading_screen.hpp"
#include "game/ui/screens/game_screen.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "support/game/shipped_level_fixture.hpp"

namespace game {
namespace {

using testing_support::Must;

// Runs the real shipped interface and presses its buttons by the operation wired to them, so a
// button that lost its wiring or was wired to another operation fails here.
class ShippedDebugPanel : public testing_support::ShippedLevelTest {
  protected:
    void SetUp() override {
        ShippedLevelTest::SetUp();
        // Set before the game starts, so the screens already see a debug build while they come up.
        DebugPanel::debugBuild = true;  // whatever this build is
        StartShippedGame(std::nullopt);
    }

    // The button below the object whose first wired call is the operation.
    static engine::Button& ButtonCalling(const engine::SceneObject& object, std::string_view operation) {
        // Passing true includes inactive objects, so buttons in closed windows are found as well.
        // The first match wins, and buttons without wired calls are passed over before front() is
        // read.
        for (engine::Button* button : object.GetComponentsInChildren<engine::Button>(true)) {
            const auto& calls = button->onClickCalls.calls;
            if (!calls.empty() && calls.front().operation == operation) return *button;
        }
        ADD_FAILURE() << object.name() << " has no button calling " << operation;
        // There is no button to return a reference to, so the test ends here; the failure added
        // above names the object and the operation.
        throw std::runtime_error("no button");
    }

    DebugPanel& panel() { return Must(Must(GameUI::I).DebugPanel()); }
    bool PanelShown() { return Must(panel().panel.get()).activeSelf(); }
};

TEST_F(ShippedDebugPanel, TheLoadingPauseAndSettingsScreensOpenIt) {
    struct Case {
        GameScreenType screen;
        const char* operation;
    };
    for (const Case& c : {Case{GameScreenType::Pause, "PauseScreen.ToggleDebugPanel"},
                          Case{GameScreenType::Settings, "SettingsScreen.ToggleDebugPanel"}}) {
        SCOPED_TRACE(c.operation);
        Must(GameUI::I).OpenScreen(c.screen);
        Frames(10);  // its fade
        ButtonCalling(*Must(Must(GameUI::I).GetScreen(c.screen)).gameObject(), c.operation).Press();
        EXPECT_TRUE(PanelShown());
        // The operation is a toggle: were the panel left open, the next screen's button would
        // close it instead of opening it.
        panel().ClosePanel();
        EXPECT_FALSE(PanelShown());
    }
    // The loading screen comes from its own accessor and is not opened first, since the lookup and
    // Press() are applied to its button directly.
    ButtonCalling(*Must(Must(GameUI::I).LoadingScreen()).gameObject(), "LoadingScreen.ToggleDebugPanel")
        .Press();
    EXPECT_TRUE(PanelShown());
}

TEST_F(ShippedDebugPanel, ItsButtonsReachItsActionsAndTheAudioPanel) {
    panel().OpenPanel(false);
    const engine::SceneObject& root = Must(panel().gameObject());
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // version after it free.
    EXPECT_EQ(Must(panel().gameVersionText.get()).text().rfind("Game Version - ", 0), 0u);

    ButtonCalling(root, "DebugPanel.OpenSkipToLevelWindow").Press();
    EXPECT_TRUE(Must(panel().skipToLevelWindow.get()).activeInHierarchy());
    EXPECT_EQ(Must(panel().skipToLevelLevelNumberText.get()).text(), "1");
    ButtonCalling(root, "DebugPanel.NextLevelSkipToLevelWindow").Press();
    // The window opened at level 1, so one press of its next button must give 2.
    EXPECT_EQ(Must(panel().skipToLevelLevelNumberText.get()).text(), "2");
    ButtonCalling(root, "DebugPanel.CloseSkipToLevelWindow").Press();
    EXPECT_FALSE(Must(panel().popups.get()).activeSelf());

    ButtonCalling(root, "DebugPanel.ToggleInfo").Press();
    EXPECT_TRUE(Must(panel().infoText.get()).gameObject()->activeSelf());
    const Pattern& current = Must(Must(LevelManager::I).currentPattern.get());
    // The info text names the data of the pattern being played, so it is compared with the level
    // manager's current pattern and not with a fixed name.
    EXPECT_EQ(Must(panel().infoText.get()).text(), Must(current.data.get()).name());

    ButtonCalling(root, "DebugPanel.OpenAudioDebugPanel").Press();
    EXPECT_TRUE(Must(Must(GameUI::I).AudioDebugPanel()).activeSelf());
    ButtonCalling(root, "DebugPanel.ClosePanel").Press();
    EXPECT_FALSE(PanelShown());
}

}  // namespace
}  // namespace game
