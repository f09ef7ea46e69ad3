/*
 * Drives three small HUD pieces frame by frame and checks the state they leave: a label whose hide
 * animation must end before its object goes off, a joystick placed in canvas units, and a hint
 * that hides itself. Each fixture builds its objects under root_ and wires the component's public
 * fields by hand. The tests then alternate calls with Frames, because fades, timers and animator
 * states need frames to move on. Frame counts stand for time at sixty frames a second, so 60
 * frames are one second. Time scale and remote values are global, so each test that depends on
 * them sets them itself.
 */
#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "engine/ui/canvas_group.hpp"
#include "game/ui/hud/controls_ui.hpp"
#include "game/ui/hud/danger_label.hpp"
#include "game/ui/hud/finger_tutorial.hpp"
#include "hud_fixture.hpp"

namespace hud_test {

using engine::Vector2;

class DangerLabelTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        object_ = Create("DangerLabel", root_->transform());
        animator_ = object_->AddComponent<engine::Animator>();
        animator_->SetController(TriggerController({"Show", "Hide"}));
        label_ = object_->AddComponent<game::DangerLabel>();
        label_->animator = animator_;
        // One frame runs before each test, and the label is expected to be off by then, so the
        // tests start from the hidden state.
        Frames(1);
    }
    bool Active() const { return object_->activeSelf(); }

    engine::SceneObject* object_ = nullptr;
    engine::Animator* animator_ = nullptr;
    game::DangerLabel* label_ = nullptr;
};

// The end of the hide is checked from both sides: after 2 + 14 = 16 frames, about 0.27 s, the
// object is still on, and after 20 frames, about 0.33 s, it is off.
TEST_F(DangerLabelTest, StartsHiddenAndSwitchesOffOnlyOnceTheHideHasPlayed) {
    EXPECT_FALSE(Active());
    label_->Show();
    EXPECT_TRUE(Active());
    Frames(10);
    label_->Hide();
    Frames(2);
    EXPECT_EQ(State(*animator_), "Hide");
    Frames(14);  // 0.27 s
    EXPECT_TRUE(Active());
    Frames(4);
    EXPECT_FALSE(Active());
    EXPECT_FALSE(label_->shown);
}

TEST_F(DangerLabelTest, AShowWhileHidingKeepsTheLabelOnAndPlaysTheShow) {
    label_->Show();
    Frames(10);
    label_->Hide();
    Frames(6);  // 0.1 s into the hide
    label_->Show();
    // A full second is well past the moment the interrupted hide would have ended, so a switch-off
    // left pending from it would show here as an inactive object.
    Frames(60);
    EXPECT_TRUE(Active());
    EXPECT_TRUE(label_->shown);
    EXPECT_EQ(State(*animator_), "Show");
    label_->Hide();
    Frames(20);
    EXPECT_FALSE(Active());
}

TEST_F(DangerLabelTest, RepeatedCallsInOneStateChangeNothing) {
    label_->Hide();
    Frames(30);
    EXPECT_FALSE(Active());
    label_->Show();
    label_->Show();
    Frames(30);
    label_->Hide();
    label_->Hide();
    Frames(20);
    EXPECT_FALSE(Active());
    label_->Show();
    EXPECT_TRUE(Active());
}

TEST_F(DangerLabelTest, TheHideWaitsOnGameTime) {
    label_->Show();
    Frames(2);
    // At a time scale of zero the hide makes no progress, so 60 frames leave the object on; at
    // normal scale 20 frames are enough to finish it.
    engine::Time::SetTimeScale(0.0f);
    label_->Hide();
    Frames(60);
    EXPECT_TRUE(Active());
    engine::Time::SetTimeScale(1.0f);
    Frames(20);
    EXPECT_FALSE(Active());
}

class JoystickTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        engine::SceneObject* holder = Create("Joystick", root_->transform());
        auto* full = holder->AddComponent<engine::RectTransform>();
        // Anchors at the parent's two corners with no size delta make the holder fill its parent.
        full->SetAnchorMin({0, 0});
        full->SetAnchorMax({1, 1});
        full->SetSizeDelta({0, 0});
        group_ = holder->AddComponent<engine::CanvasGroup>();
        group_->SetAlpha(0.0f);
        controls_ = Create("Controls", root_->transform())->AddComponent<game::ControlsUI>();
        controls_->moveJoystickCanvasGroup = group_;
        controls_->moveBgRect = Rect("Base", holder->transform(), {0, 0});
        controls_->moveKnobRect = Rect("Knob", holder->transform(), {0, 0});
    }
    void Visible(int value) {
        SetRemoteValues({{"controlsJoystickVisible", value}});
        // The frame lets the new remote value arrive before the test calls the joystick.
        Frames(1);
    }
    Vector2 Base() const { return controls_->moveBgRect->anchoredPosition(); }
    Vector2 Knob() const { return controls_->moveKnobRect->anchoredPosition(); }

    engine::CanvasGroup* group_ = nullptr;
    game::ControlsUI* controls_ = nullptr;
};

TEST_F(JoystickTest, AppearsUnderTheFingerAndTheKnobFollowsWithinReach) {
    Visible(1);
    controls_->EnableMoveJoystick({200, 300});
    EXPECT_EQ(Base(), Vector2(200, 300));
    EXPECT_EQ(Knob(), Vector2(200, 300));
    Frames(15);
    EXPECT_FLOAT_EQ(group_->alpha(), 1.0f);

    struct Case {
        Vector2 finger;
        Vector2 knob;
    };
    // The base stays at (200, 300) and the knob keeps within 150 units of it. (260, 380) is offset
    // by (60, 80), length 100, so it is kept; (500, 300) is 300 units away, so the knob stops at
    // 200 + 150 = 350.
    const Case cases[] = {
        {{260, 380}, {260, 380}},  // 100 units away: where the finger is
        {{500, 300}, {350, 300}},  // 300 units right: held at 150
        {{200, 0}, {200, 150}},    // 300 units down
    };
    for (const Case& c : cases) {
        controls_->UpdateMovementJoystick(c.finger);
        EXPECT_NEAR(Knob().x, c.knob.x, 1e-3f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(Knob().y, c.knob.y, 1e-3f) << c.finger.x << "," << c.finger.y;
    }
    // A second hold while one is showing leaves the base where it is.
    controls_->EnableMoveJoystick({900, 900});
    EXPECT_EQ(Base(), Vector2(200, 300));

    controls_->DisableMoveJoystick();
    Frames(40);
    EXPECT_FLOAT_EQ(group_->alpha(), 0.0f);
    EXPECT_FALSE(group_->gameObject()->activeSelf());
}

TEST_F(JoystickTest, SwitchedOffRemotelyNothingMoves) {
    Visible(0);
    controls_->EnableMoveJoystick({200, 300});
    controls_->UpdateMovementJoystick({500, 300});
    controls_->DisableMoveJoystick();
    Frames(40);
    EXPECT_FALSE(controls_->moveJoystickEnabled);
    EXPECT_EQ(Base(), Vector2(0, 0));
    EXPECT_EQ(Knob(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(group_->alpha(), 0.0f);
}

TEST_F(JoystickTest, WithAnotherValueItStaysWhereReleasedAndTheNextHoldMovesIt) {
    // Value 1 fades the joystick out on release, value 0 never shows it, and 2 leaves it on
    // screen, so here alpha stays 1 while moveJoystickEnabled still turns false.
    Visible(2);
    controls_->EnableMoveJoystick({200, 300});
    Frames(15);
    controls_->DisableMoveJoystick();
    Frames(40);
    EXPECT_FLOAT_EQ(group_->alpha(), 1.0f);
    EXPECT_FALSE(controls_->moveJoystickEnabled);
    controls_->EnableMoveJoystick({600, 700});
    EXPECT_EQ(Base(), Vector2(600, 700));
    EXPECT_TRUE(controls_->moveJoystickEnabled);
}

class FingerTutorialTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        engine::SceneObject* hint = Create("Hint", root_->transform());
        group_ = hint->AddComponent<engine::CanvasGroup>();
        engine::SceneObject* object = Create("FingerTutorial", root_->transform());
        // The object is off while the component is added, so canvasGroup is already set when the
        // object is switched on.
        object->SetActive(false);
        tutorial_ = object->AddComponent<game::FingerTutorial>();
        tutorial_->canvasGroup = group_;
        object->SetActive(true);
    }
    engine::CanvasGroup* group_ = nullptr;
    game::FingerTutorial* tutorial_ = nullptr;
};

// The second Show comes at 3 s and does not extend the first one's five seconds. The 130 paused
// frames bring the total to about 5.2 s, and the last 30, at normal scale, give the fade its time.
// The group is then off less than 3 s after the second Show.
TEST_F(FingerTutorialTest, EachShowHidesAfterFiveSecondsOfRealTime) {
    EXPECT_FALSE(group_->gameObject()->activeSelf());
    tutorial_->Show();
    Frames(90);
    EXPECT_FLOAT_EQ(group_->alpha(), 1.0f);
    Frames(90);  // 3 s
    tutorial_->Show();
    engine::Time::SetTimeScale(0.0f);  // the timer ignores the pause; the fades do not
    Frames(130);                       // past the first timer
    engine::Time::SetTimeScale(1.0f);
    Frames(30);
    EXPECT_FALSE(group_->gameObject()->activeSelf());
}

}  // namespace hud_test
