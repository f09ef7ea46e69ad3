#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "controls_fixture.hpp"
#include "game/pawns/controls/freeform_controls.hpp"
#include "game/pawns/traversal/player_traversal_system.hpp"

namespace controls_test {
namespace {

using game::Direction4;

// A scheme that notes which release became what.
struct RecordingScheme : game::ControlsBase {
    int releases = 0;
    int taps = 0;
    std::optional<Direction4> swipe;

    void OnReleased(game::TouchData&) override { ++releases; }
    void OnTapped(game::TouchData&) override { ++taps; }
    void OnSwiped(game::TouchData&, Direction4 direction, engine::Vector3) override { swipe = direction; }
};

class TouchReleaseTest : public ControlsTest {
  protected:
    RecordingScheme& InstallRecordingScheme() {
        auto scheme = std::make_shared<RecordingScheme>();
        scheme->Setup(controls_);
        controls_->controlScheme = scheme;
        return *scheme;
    }
};

// A press at the screen's middle, a move by `move` pixels after `moveAfter` seconds and a
// release `releaseAfter` seconds later.
TEST_F(TouchReleaseTest, AQuickReleaseIsATapOrASwipeByItsMoveAndALongOneIsNeither) {
    struct Case {
        const char* name;
        engine::Vector2 move;
        float moveAfter;
        float releaseAfter;
        bool panelOpen;
        int taps;
        std::optional<Direction4> swipe;
    };
    const Case cases[] = {
        {"0.099 widths within 0.149 s", {99, 0}, 0.1f, 0.049f, false, 1, std::nullopt},
        {"still, released at 0.15 s", {0, 0}, 0.0f, 0.15f, false, 0, std::nullopt},
        {"0.1 widths is a swipe", {100, 0}, 0.1f, 0.049f, false, 0, Direction4::Right},
        {"45 degrees", {200, 200}, 0.05f, 0.05f, false, 0, Direction4::Up},
        {"135 degrees", {-200, 200}, 0.05f, 0.05f, false, 0, Direction4::Up},
        {"-45 degrees", {200, -200}, 0.05f, 0.05f, false, 0, Direction4::Down},
        {"-135 degrees", {-200, -200}, 0.05f, 0.05f, false, 0, Direction4::Down},
        {"180 degrees", {-200, 0}, 0.05f, 0.05f, false, 0, Direction4::Left},
        {"quick and still with the panel open", {0, 0}, 0.0f, 0.05f, true, 0, std::nullopt},
        {"a swipe with the panel open", {0, 300}, 0.05f, 0.05f, true, 0, Direction4::Up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingScheme& scheme = InstallRecordingScheme();
        screen_->panelOpen = c.panelOpen;
        const engine::Vector2 start{500, 500};
        feed_->Press(0, start).Wait(1);
        if (c.moveAfter > 0.0f) feed_->MoveTo(0, start + c.move).Wait(1);
        feed_->Release(0);
        Frames(1);  // the press
        if (c.moveAfter > 0.0f) Frames(1, c.moveAfter);
        Frames(1, c.releaseAfter);
        EXPECT_EQ(scheme.releases, 1);
        EXPECT_EQ(scheme.taps, c.taps);
        EXPECT_EQ(scheme.swipe, c.swipe);
        EXPECT_TRUE(controls_->touchDictionary.empty());
    }
}

// Two fingers on the joystick scheme: the first that moves far enough drives the player, the
// other's touches still reach the combat controls.
TEST_F(ControlsTest, TheJoystickFingerMovesThePlayerAndTheOtherFingerStillAttacks) {
    RecordingCombat& combat = RecordCombat();
    feed_->Press(0, {300, 300}).Press(1, {800, 800}).Wait(1);
    feed_->MoveTo(0, {400, 300}).Wait(1).Release(1).Wait(3).Release(0);
    Frames(2);
    EXPECT_TRUE(controls_->inputMoving);
    EXPECT_NEAR(controls_->inputVec.x, 0.6f, 1e-4f);
    EXPECT_EQ(controls_->inputVec.z, 0.0f);
    EXPECT_TRUE(screen_->joystickShown);
    EXPECT_EQ(screen_->knob, engine::Vector2(400, 300));
    Frames(1);  // finger 1 lifts quickly without moving: a tap; the joystick stays
    EXPECT_EQ(combat.Count("tap 1"), 1);
    EXPECT_TRUE(controls_->inputMoving);
    Frames(3);
    EXPECT_FALSE(controls_->inputMoving);
    EXPECT_EQ(controls_->inputVec, engine::Vector3(0.0f));
    EXPECT_FALSE(screen_->joystickShown);
    EXPECT_EQ(combat.Count("press 0") + combat.Count("press 1"), 2);
    EXPECT_GE(combat.Count("hold 1"), 1);
    EXPECT_EQ(combat.Count("release 0") + combat.Count("release 1"), 2);
}

TEST_F(ControlsTest, TheJoystickRaisesShortMovesAndCutsLongOnes) {
    struct Case {
        float widths;  // the finger's move to the right
        bool moving;
        float input;
    };
    // Stick units are six times the move; within the dead zone nothing moves before the
    // appear time.
    const Case cases[] = {{0.02f, false, 0.0f}, {0.03f, true, 0.3f}, {0.1f, true, 0.6f}, {0.25f, true, 1.0f}};
    int finger = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widths);
        feed_->Press(finger, {200, 200}).Wait(1).MoveTo(finger, {200 + c.widths * SCREEN_WIDTH, 200});
        Frames(2);
        EXPECT_EQ(controls_->inputMoving, c.moving);
        EXPECT_NEAR(controls_->inputVec.x, c.input, 1e-3f);
        feed_->Release(finger);
        Frames(1);
        ++finger;
    }
}

// The joystick held all the way forward on a floor runs the player at the record's top speed
// at any frame rate: pushed once a frame, a frame longer than a physics step left the steps
// after the first unpushed, and the run was slower.
TEST_F(ControlsTest, TheJoystickRunsAsFastAtAnyFrameRate) {
    Floor();
    Steps(2);
    ASSERT_TRUE(player_.body->grounded);
    const float topSpeed = profile_->grounded.maxSpeed;
    int finger = 0;
    for (const float rate : {10.0f, 30.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(rate);
        const float frame = 1.0f / rate;
        player_.rigidbody->SetPosition({0, 0, -18});
        player_.rigidbody->SetVelocity(engine::Vector3(0.0f));
        feed_->Press(finger, {500, 500}).Wait(1).MoveTo(finger, {500, 800});
        Frames(2, frame);
        ASSERT_TRUE(controls_->inputMoving);
        Frames(static_cast<int>(rate), frame);  // up to speed
        const float from = player_.pawn->transform()->position().z;
        Frames(static_cast<int>(2.0f * rate), frame);
        // Within one physics step's run over the two seconds.
        EXPECT_NEAR((player_.pawn->transform()->position().z - from) / 2.0f, topSpeed, 0.1f);
        feed_->Release(finger++);
        Frames(1, frame);
    }
}

// The push after each physics step heeds what the frame's touch loop heeds: nothing moves the
// player while the pawn is off (dead), the controls are off, or the movement is locked.
TEST_F(ControlsTest, TheHeldJoystickPushesNothingWhileThePawnOrItsControlsAreOff) {
    Floor();
    Steps(2);
    struct Case {
        const char* name;
        std::function<void(bool)> hold;  // true: hold it off, false: let go again
    };
    const Case cases[] = {
        {"the pawn off", [&](bool off) { player_.pawn->SetEnabled(!off); }},
        {"the controls off", [&](bool off) { controls_->SetEnabled(!off); }},
        {"the movement locked",
         [&](bool off) { off ? controls_->movementLocker.Lock() : controls_->movementLocker.Unlock(); }},
    };
    int finger = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        feed_->Press(finger, {500, 500}).Wait(1).MoveTo(finger, {500, 800});
        Frames(2);
        ASSERT_TRUE(controls_->inputMoving);
        c.hold(true);
        Frames(30);  // what speed the player had dies down
        const engine::Vector3 at = player_.pawn->transform()->position();
        Frames(30);
        EXPECT_LT(engine::math::Distance(player_.pawn->transform()->position(), at), 0.01f);
        c.hold(false);
        feed_->Release(finger++);
        Frames(2);
    }
}

// Touches that come and go while the controls are off leave records behind: a finger id that
// lands again, or a finger no longer reported, ends its stale record as a lift would.
TEST_F(ControlsTest, AStaleRecordIsReleasedBeforeItsFingerIdStartsAgain) {
    RecordingCombat& combat = RecordCombat();
    feed_->Press(0, {300, 300}).Press(1, {600, 600}).Wait(1).MoveTo(0, {450, 300}).Wait(1);
    Frames(2);
    ASSERT_TRUE(controls_->inputMoving);
    controls_->SetEnabled(false);
    feed_->Release(0).Release(1).Wait(2).Press(0, {700, 900});
    Frames(2);
    controls_->SetEnabled(true);
    Frames(1);  // a finger lands again under id 0; finger 1 is no longer reported
    EXPECT_FALSE(controls_->inputMoving);
    EXPECT_FALSE(screen_->joystickShown);
    EXPECT_EQ(controls_->inputVec, engine::Vector3(0.0f));
    EXPECT_EQ(combat.Count("release 0"), 1);
    EXPECT_EQ(combat.Count("release 1"), 1);
    ASSERT_EQ(controls_->touchDictionary.size(), 1u);
    const game::TouchData& fresh = *controls_->touchDictionary.begin()->second;
    EXPECT_EQ(fresh.initialPosition, engine::Vector3(0.7f, 0.9f, 0.0f));
    EXPECT_EQ(fresh.onPressededTime, engine::Time::unscaledTime());
}

TEST_F(ControlsTest, EveryControlTypeChangeMakesANewSchemeWithNoInput) {
    using Type = game::PlayerControls::ControlType;
    controls_->inputVec = {0.5f, 0.0f, 0.5f};
    const game::ControlsBase* before = controls_->controlScheme.get();
    controls_->SetControlType(Type::Freeform);
    EXPECT_NE(controls_->controlScheme.get(), before);
    EXPECT_EQ(controls_->inputVec, engine::Vector3(0.0f));
    EXPECT_NE(dynamic_cast<game::FreeformControls*>(controls_->controlScheme.get()), nullptr);
    EXPECT_EQ(controls_->controlScheme->combatControlsType, game::CombatControlsType::Tap);
}

// The player on a floor with its traversal, so that the joystick scheme's swipes dash.
class SwipeDodgeTest : public ControlsTest {
  protected:
    void AddPlayerParts(engine::SceneObject* root) override {
        traversal_ = root->AddComponent<game::PlayerTraversalSystem>();
    }
    void SetUp() override {
        ControlsTest::SetUp();
        Floor();
        Steps(2);
        ASSERT_TRUE(player_.body->grounded);
    }

    // A quick flick of `move` pixels from the screen's middle, then `seconds` of frames.
    void Flick(engine::Vector2 move, float seconds) {
        const engine::Vector2 start{500, 1000};
        feed_->Press(0, start).Wait(1).MoveTo(0, start + move).Wait(1).Release(0);
        Frames(static_cast<int>(seconds / FRAME + 0.5f));
    }

    engine::Vector3 Position() const { return player_.pawn->transform()->position(); }

    game::PlayerTraversalSystem* traversal_ = nullptr;
};

// Each direction dashes along the player's own axes (it faces +z with no target), forward
// and right at most 3 units, back and left at most 3.5.
TEST_F(SwipeDodgeTest, ASwipeDashesThatWayUpToItsDistance) {
    struct Case {
        const char* name;
        engine::Vector2 move;
        engine::Vector3 axis;
        float maxDistance;
    };
    const Case cases[] = {
        {"up", {0, 300}, {0, 0, 1}, 3.0f},
        {"right", {300, 0}, {1, 0, 0}, 3.0f},
        {"down", {0, -300}, {0, 0, -1}, 3.5f},
        {"left", {-300, 0}, {-1, 0, 0}, 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Vector3 before = Position();
        Flick(c.move, 0.05f);
        EXPECT_TRUE(traversal_->dodging);
        Frames(40);  // past the dash and its cooldown
        EXPECT_FALSE(traversal_->dodging);
        const engine::Vector3 moved = Position() - before;
        const float along = engine::math::Dot(moved, c.axis);
        EXPECT_GT(along, c.maxDistance - 1.0f);
        EXPECT_LE(along, c.maxDistance + 0.05f);
        EXPECT_NEAR(engine::math::Magnitude(moved - c.axis * along), 0.0f, 0.05f)
            << "straight along the axis";
    }
}

TEST_F(SwipeDodgeTest, NoDashWithinTheCooldownOrOutsideNormalTraversal) {
    const engine::Vector3 start = Position();
    Flick({300, 0}, 0.05f);
    Flick({-300, 0}, 0.05f);  // 0.1 s after the first dash began, inside its 0.4 s cooldown
    Frames(40);
    EXPECT_GT(Position().x - start.x, 2.5f) << "the first dash ran on to its end";

    traversal_->SetBehavior(game::TraversalType::Climbing);
    const engine::Vector3 climbing = Position();
    Flick({-300, 0}, 0.05f);
    EXPECT_FALSE(traversal_->dodging);
    Frames(30);
    EXPECT_LT(engine::math::Distance(Position(), climbing), 0.5f) << "only the joystick's nudge";
}

}  // namespace
}  // namespace controls_test
