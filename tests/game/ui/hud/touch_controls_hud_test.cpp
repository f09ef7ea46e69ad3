// The player's touch controls on the shipped game's gameplay HUD: the floating joystick under
// a held finger, the crosshair of the aim controls, and taps while the developer panel is open.
#include <fstream>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/platform/screen.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/utilities/ui_ext.hpp"
#include "game/pawns/controls/aim_combat_controls.hpp"
#include "game/pawns/controls/controls_base.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/ui/debug/debug_panel.hpp"
#include "game/ui/hud/controls_ui.hpp"
#include "game/ui/hud/ui_crosshair.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/gameplay_screen.hpp"
#include "support/game/shipped_level_fixture.hpp"
#include "support/must.hpp"

namespace {

using engine::Vector2;
using testing_support::Must;

// Runs the shipped game with a scripted finger in place of a real one, so each touch passes
// through the engine's input system, the player's controls and the HUD before a test looks at the
// result.
class TouchControlsHudTest : public testing_support::ShippedLevelTest {
  protected:
    void SetUp() override {
        ShippedLevelTest::SetUp();
        StartShippedGame(std::nullopt);
        // The input system hands back a reference to its new source; the fixture keeps only the
        // address, so the pointer is good for as long as that source stays in use.
        feed_ = &engine_->GetSystem<engine::Input>().UseSource<engine::ScriptedInput>();
    }

    // The shipped tuning with the keys changed, delivered from the next frame on.
    void Tune(const nlohmann::json& keys) {
        // The shipped values are read afresh on each call and update overwrites only the given
        // keys, so changes from an earlier Tune do not carry over. A file that cannot be read
        // makes parse throw, which fails the test.
        std::ifstream shipped(engine::ContentDirectory() / "remote-config.json");
        nlohmann::json values = nlohmann::json::parse(shipped);
        values.update(keys);
        SetRemoteValues(values);
        Frames(1);
    }
    static game::GameUI& root() { return Must(game::GameUI::I); }
    static game::GameplayScreen& hud() { return Must(root().GameplayScreen()); }
    game::PlayerControls& controls() { return Must(player().GetComponent<game::PlayerControls>()); }
    void Tap(Vector2 pixels) {
        // Wait sets the release apart from the press, and the four frames give the script time to
        // play both.
        feed_->Press(0, pixels).Wait(2).Release(0);
        Frames(4);
    }
    // The screen's pixels at the fractions of its size (the quality tier sets the size).
    static Vector2 Pixels(Vector2 fraction) {
        // The product is taken per axis: {0.5, 0.3} on a screen of 1000 by 500 pixels gives (500,
        // 150).
        return fraction * Vector2(static_cast<float>(engine::Screen::width()),
                                  static_cast<float>(engine::Screen::height()));
    }
    // Canvas units of the interface for the screen's pixels.
    static Vector2 CanvasUnits(Vector2 pixels) {
        // The ratio of the widths serves both axes, which holds while the canvas is scaled evenly.
        // A canvas 1080 units wide on a 540 pixel screen would double each coordinate.
        return pixels * (Must(root().CanvasRectTransform()).rect().size().x /
                         static_cast<float>(engine::Screen::width()));
    }
    static void ExpectNear(Vector2 actual, Vector2 expected, float tolerance) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
    }

    engine::ScriptedInput* feed_ = nullptr;
};

TEST_F(TouchControlsHudTest, AFreeformHoldShowsTheJoystickUnderTheFingerItsKnobFollowsAndTheReleaseHidesIt) {
    Tune({{"controlsJoystickVisible", 1}});
    // The hold that brings up the joystick belongs to the freeform controls, so the test stops
    // here if another type is active.
    ASSERT_EQ(controls().currentControlType, game::PlayerControls::ControlType::Freeform);
    game::ControlsUI& joystick = Must(hud().Controls());
    engine::CanvasGroup& group = Must(joystick.moveJoystickCanvasGroup.get());
    EXPECT_FALSE(joystick.moveJoystickEnabled);

    const Vector2 press = Pixels({0.5f, 0.3f});
    feed_->Press(0, press);
    Frames(30);  // the joystick appears once the finger has been held 0.4 s
    EXPECT_TRUE(joystick.moveJoystickEnabled);
    EXPECT_TRUE(group.gameObject()->activeSelf());
    ExpectNear(joystick.moveBgRect->anchoredPosition(), CanvasUnits(press), 0.5f);

    // Fingers are given in pixels, knobs in canvas units. An offset of (80, 60) is 100 pixels long
    // and must stay under the 150 unit limit once scaled, while 400 pixels up must exceed it and
    // gives (0, 150).
    struct Step {
        Vector2 finger;
        Vector2 knob;  // canvas units from the base
    };
    // The knob keeps within 150 canvas units of the base.
    const Step steps[] = {{press + Vector2(80, 60), CanvasUnits({80, 60})},
                          {press + Vector2(0, 400), {0, 150}}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.finger.y);
        feed_->MoveTo(0, step.finger);
        Frames(2);
        // The base's position is taken away because the limit is measured from the base, not from
        // the canvas corner.
        ExpectNear(joystick.moveKnobRect->anchoredPosition() - joystick.moveBgRect->anchoredPosition(),
                   step.knob, 0.5f);
    }
    // The finger is still down at this point, so the input vector has to be read before the
    // release.
    EXPECT_GT(engine::math::Magnitude(controls().inputVec), 0.0f) << "the hold moves the player";

    feed_->Release(0);
    Frames(40);  // the fade out takes 0.5 s
    EXPECT_FALSE(joystick.moveJoystickEnabled);
    EXPECT_FALSE(group.gameObject()->activeSelf());
}

TEST_F(TouchControlsHudTest, TheTapControlsHideTheCrosshairAndAnAimedShotMovesItToTheTargetsScreenPoint) {
    game::UICrosshair& crosshair = Must(hud().Crosshair());
    engine::SceneObject& holder = Must(crosshair.contentHolder.get());
    EXPECT_FALSE(holder.activeSelf()) << "the player's first tap controls hid it";
    EXPECT_EQ(crosshair.Alpha(), 0.0f);

    // A mounted gun's controls.
    game::ControlsBase& scheme = Must(controls().controlScheme.get());
    scheme.SetCombatControls(game::CombatControlsType::Aim);
    // The cast is made after the switch, since it yields null unless the scheme already holds the
    // aim controls. The reference is not used again once the scheme goes back to Tap.
    const auto& aim = Must(dynamic_cast<const game::AimCombatControls*>(scheme.combatControls.get()));
    EXPECT_TRUE(holder.activeSelf());
    EXPECT_EQ(crosshair.Alpha(), 1.0f);

    engine::Camera& camera = Must(Must(game::CameraSystem::I).camera.get());
    // Inside the crosshair's box: half the width either side of the centre.
    const Vector2 taps[] = {Pixels({0.3f, 0.45f}), Pixels({0.8f, 0.6f})};
    // Empty on the first tap, so the distance is checked from the second one on.
    std::optional<Vector2> first;
    for (const Vector2& tap : taps) {
        SCOPED_TRACE(tap.x);
        Tap(tap);
        // The expected point is projected after the tap's frames have run, with the camera as it
        // then stands, so camera movement during the tap does not spoil the comparison.
        const Vector2 target = game::UIExt::WorldToCanvas(aim.TargetPosition(), camera,
                                                          Must(root().CanvasRectTransform()), nullptr, false);
        ExpectNear(crosshair.rect->anchoredPosition(), target, 2.0f);
        EXPECT_EQ(crosshair.Alpha(), 1.0f);
        if (first) {
            // Without this distance, two taps that resolved to the same target would pass the
            // position check as well.
            EXPECT_GT(glm::length(target - *first), 100.0f) << "each tap aims anew";
        }
        first = target;
    }

    scheme.SetCombatControls(game::CombatControlsType::Tap);
    EXPECT_FALSE(holder.activeSelf());
    EXPECT_EQ(crosshair.Alpha(), 0.0f);
}

TEST_F(TouchControlsHudTest, ATapWhileTheDeveloperPanelIsOpenDoesNotReachTheControls) {
    Tune({{"debugPanelEnabled", 1}});
    game::DebugPanel& panel = Must(root().DebugPanel());
    struct Case {
        bool panelOpen;
        bool shoots;
    };
    // Both cases tap the same spot. The closed panel proves that a tap there does shoot, so the
    // missing shot in the first case is due to the open panel and not to the place.
    const Case cases[] = {{true, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panelOpen);
        if (c.panelOpen) {
            panel.OpenPanel(false);
        } else {
            panel.ClosePanel();
        }
        ASSERT_EQ(game::DebugPanel::isPanelOpened, c.panelOpen);
        // The player's count carries over from case to case, so each compares with its own
        // starting value.
        const int shots = player().shotsMade;
        Tap(Pixels({0.02f, 0.6f}));  // beside the panel's buttons
        // A shot gets 60 frames to be counted, which also makes its absence in the first case
        // meaningful.
        Frames(60);
        EXPECT_EQ(player().shotsMade > shots, c.shoots);
    }
}

}  // namespace
