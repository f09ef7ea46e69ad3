// The screens service that the subsystems below the interface call: registered at start-up,
// it reaches the screens of the root that holds GameUI::I when asked, and the gameplay
// screen's commands reach its widgets.
#include <gtest/gtest.h>

#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "game/core/services/i_game_screens.hpp"
#include "game/core/services/i_gameplay_hud.hpp"
#include "game/ui/hud/finger_tutorial.hpp"
#include "game/ui/hud/ui_corgi_rescue_crosshair.hpp"
#include "game/ui/screens/gameplay_screen.hpp"
#include "game/ui/screens/level_complete_screen.hpp"
#include "support/must.hpp"
#include "ui_fixture.hpp"

namespace {

using game::GameScreenType;
using testing_support::Must;

// Both screens are added before MakeRoot, so the root has them to register, and the raw pointers
// let the tests compare what the service returns with the real objects.
class GameScreensTest : public testing_support::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        gameplay_ = AddScreen<game::GameplayScreen>(GameScreenType::Gameplay, "Gameplay");
        complete_ = AddScreen<game::LevelCompleteScreen>(GameScreenType::LevelComplete, "LevelComplete");
        MakeRoot();
    }

    game::IGameScreens& Screens() const { return Must(game::IGameScreens::Current()); }

    game::GameplayScreen* gameplay_ = nullptr;
    game::LevelCompleteScreen* complete_ = nullptr;
};

TEST_F(GameScreensTest, ReachesTheScreensOfTheRootThatHoldsTheInstance) {
    game::IGameScreens& screens = Screens();
    EXPECT_EQ(screens.TypeOf(*complete_), GameScreenType::LevelComplete);
    // The cast gives the screen's IGameplayHud base, whose address may differ from the screen's
    // own.
    EXPECT_EQ(screens.GameplayHud(), static_cast<game::IGameplayHud*>(gameplay_));
    screens.OpenScreen(GameScreenType::Gameplay, false, false);
    EXPECT_EQ(ui_->CurrentGameScreen(), gameplay_);
    screens.MarkLevelCompleteAsRescue();
    EXPECT_TRUE(complete_->IsRescued());
    // The result is false because the fixture adds no reward screen.
    EXPECT_FALSE(screens.ShowReward(nullptr, false, false, true, 5)) << "no reward screen";

    // The service reference was taken while the instance was set. It still answers afterwards,
    // with a null HUD, so it looks the root up at the call and callers have to expect null.
    game::GameUI::I = nullptr;
    EXPECT_EQ(screens.GameplayHud(), nullptr);
    EXPECT_EQ(game::CurrentGameplayHud(), nullptr);
    EXPECT_EQ(screens.TypeOf(*gameplay_), GameScreenType::Gameplay) << "a screen's type needs no root";
}

TEST_F(GameScreensTest, TheGameplayScreensCommandsReachItsWidgets) {
    engine::Image* holder = Create("ContinueHolder", gameplay_->transform())->AddComponent<engine::Image>();
    // Disabled first, so that the enabled() check below can pass only if the command switched the
    // image on. The finger object starts inactive for the same reason.
    holder->SetEnabled(false);
    gameplay_->checkpointContinueButtonHolder = holder;
    engine::SceneObject* hint = Create("Finger", gameplay_->transform());
    auto* finger = hint->AddComponent<game::FingerTutorial>();
    finger->canvasGroup = hint->AddComponent<engine::CanvasGroup>();
    hint->SetActive(false);
    engine::SceneObject* marker = Create("Crosshair", gameplay_->transform());
    auto* crosshair = marker->AddComponent<game::UICorgiRescueCrosshair>();
    crosshair->canvasGroup = marker->AddComponent<engine::CanvasGroup>();
    gameplay_->fingerTutorial = finger;
    gameplay_->corgiRescueCrosshair = crosshair;
    engine::Transform* drone = Create("Drone")->transform();

    // Commands go through the interface that lower subsystems use, not through gameplay_, so the
    // lookup is covered as well.
    game::IGameplayHud& hud = Must(game::CurrentGameplayHud());
    hud.SetMovementTutorialBlocked(true);
    EXPECT_TRUE(gameplay_->movementTutorialBlocked);
    EXPECT_TRUE(hud.MovementTutorialBlocked());
    hud.ShowCheckpointContinueButton();
    EXPECT_TRUE(holder->enabled());
    hud.ShowFingerTutorial();
    EXPECT_TRUE(hint->activeSelf());
    hud.SetRescueCrosshairTarget(drone);
    // The second call passes null right after a real target. The crosshair must still follow the
    // drone.
    hud.SetRescueCrosshairTarget(nullptr);
    EXPECT_EQ(crosshair->target.get(), drone) << "a null target keeps the one followed";
    hud.ShowRescueCrosshair();
    // No frame runs between the command and this check, so showing and hiding have to set the
    // alpha within the call.
    EXPECT_FLOAT_EQ(crosshair->canvasGroup->alpha(), 1.0f);
    hud.HideRescueCrosshair();
    EXPECT_FLOAT_EQ(crosshair->canvasGroup->alpha(), 0.0f);
}

}  // namespace
