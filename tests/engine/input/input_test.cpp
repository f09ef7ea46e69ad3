/*
 * Checks how raw touch and key events become the state that game code sees in each frame. Tests
 * queue events on a scripted or desktop source, run frames and compare the touches, often as one
 * line of text per frame. The cases cover phases, finger ids, key edges, swapping sources, marking
 * touches over the interface, and mapping the mouse to fingers. A source installed with UseSource
 * stays the active one until another replaces it, and its events take effect when a frame runs.
 */
#include "engine/input/input.hpp"

#include <sstream>
#include <string>
#include <vector>

#include "engine/input/desktop_input_source.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/platform/screen.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::Key;
using engine::TouchPhase;
using engine::Vector2;

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    // Reached only by a value outside the enum. With no default case, compilers can warn when a
    // new phase isn't handled above.
    return "?";
}

class InputTest : public testing_support::EngineTest {
  protected:
    engine::Input& input() { return engine_->GetSystem<engine::Input>(); }

    // This frame's touches as "id:Phase@x,y" in list order.
    std::string Touches() {
        std::ostringstream out;
        for (const engine::Touch& t : input().touches()) {
            // The write position is still 0 before the first touch, so there is no leading space,
            // and a frame without touches gives an empty string.
            if (out.tellp() > 0) out << ' ';
            out << t.fingerId << ':' << PhaseName(t.phase) << '@' << t.position.x << ',' << t.position.y;
        }
        return out.str();
    }

    // Runs frames and returns each frame's touches.
    std::vector<std::string> Play(int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            seen.push_back(Touches());
        }
        return seen;
    }
};

// Finger numbers in the feed are the source's own; the reported id is the lowest one free. Finger
// 7 gets 0 and finger 3 gets 1, and once 7 has ended in the fourth frame, 9 can take 0 in the
// fifth. The list keeps landing order, not id order, so id 1 then comes before id 0.
TEST_F(InputTest, ScriptedFeedGivesPhasesAndFingerIdsInOrder) {
    auto& feed = input().UseSource<engine::ScriptedInput>();
    feed.Press(7, {100, 200})
        .Wait(1)
        .MoveTo(7, {130, 200})
        .Press(3, {500, 600})
        .Wait(1)
        .MoveTo(7, {130, 200})  // no movement: stationary
        .Wait(1)
        .Release(7)
        .MoveTo(3, {520, 640})
        .Wait(1)
        .Press(9, {50, 50})  // lands while finger 3 holds id 1: takes the free id 0
        .Wait(1)
        .Cancel(3);
    EXPECT_EQ(Play(7), (std::vector<std::string>{
                           "0:Began@100,200",
                           "0:Moved@130,200 1:Began@500,600",
                           "0:Stationary@130,200 1:Stationary@500,600",
                           "0:Ended@130,200 1:Moved@520,640",
                           "1:Stationary@520,640 0:Began@50,50",
                           "1:Canceled@520,640 0:Stationary@50,50",
                           "0:Stationary@50,50",
                       }));
    EXPECT_TRUE(feed.finished());
}

// A finger or key shows at most one landing or lift per frame, so a tap shorter than a frame isn't
// lost. The three touch changes therefore take three frames, and the key's up waits for the
// second.
TEST_F(InputTest, ChangesWithinOneFrameAreSpreadOverFrames) {
    auto& feed = input().UseSource<engine::ScriptedInput>();
    // A tap between two frames, then a new landing of the same finger, all at once.
    feed.Press(0, {10, 10}).Release(0).Press(0, {20, 20}).KeyDown(Key::R).KeyUp(Key::R);
    Frames(1);
    EXPECT_EQ(Touches(), "0:Began@10,10");
    EXPECT_TRUE(input().GetKeyDown(Key::R));
    // A key counts as held in the very frame it goes down, but no longer in the frame it goes up.
    EXPECT_TRUE(input().GetKey(Key::R));
    Frames(1);
    EXPECT_EQ(Touches(), "0:Ended@10,10");
    EXPECT_TRUE(input().GetKeyUp(Key::R));
    EXPECT_FALSE(input().GetKey(Key::R));
    Frames(1);
    EXPECT_EQ(Touches(), "0:Began@20,20");
    EXPECT_FALSE(input().GetKeyUp(Key::R));
}

TEST_F(InputTest, DeltaIsTheMovementSinceTheLastFrame) {
    auto& feed = input().UseSource<engine::ScriptedInput>();
    feed.Press(0, {10, 10}).Wait(1).MoveTo(0, {15, 10}).MoveTo(0, {25, 40}).Wait(1).Release(0);
    Frames(1);
    EXPECT_EQ(input().touches()[0].deltaPosition, Vector2(0, 0));
    Frames(1);
    // Unlike landings and lifts, moves in one frame merge: from (10, 10) through (15, 10) to (25,
    // 40) is a single step of (15, 30).
    EXPECT_EQ(input().touches()[0].deltaPosition, Vector2(15, 30));
    Frames(1);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Ended);
    // Lifting without a move gives no delta, and neither does landing.
    EXPECT_EQ(input().touches()[0].deltaPosition, Vector2(0, 0));
}

TEST_F(InputTest, KeysAreDownOnceThenHeldUntilUp) {
    auto& feed = input().UseSource<engine::ScriptedInput>();
    feed.KeyDown(Key::LeftShift)
        .Wait(1)
        .KeyDown(Key::LeftShift)
        .KeyDown(Key::S)
        .Wait(2)
        .KeyUp(Key::LeftShift);
    struct Frame {
        bool shiftDown, shiftHeld, shiftUp, sDown;
    };
    // One row per frame. Wait(2) leaves the third frame with no events, where the shift key stays
    // held but neither key counts as newly pressed.
    const std::vector<Frame> expected = {
        {true, true, false, false},
        {false, true, false, true},  // a repeated down is no new press
        {false, true, false, false},
        {false, false, true, false},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Frames(1);
        EXPECT_EQ(input().GetKeyDown(Key::LeftShift), expected[i].shiftDown) << "frame " << i;
        EXPECT_EQ(input().GetKey(Key::LeftShift), expected[i].shiftHeld) << "frame " << i;
        EXPECT_EQ(input().GetKeyUp(Key::LeftShift), expected[i].shiftUp) << "frame " << i;
        EXPECT_EQ(input().GetKeyDown(Key::S), expected[i].sDown) << "frame " << i;
    }
}

// What the old source held has to be closed before the new one starts, or game code would keep a
// finger and a key that nobody can lift. The swap takes one frame to report the cancel and the
// key's up, so the new finger lands one frame later, even though its press was queued before that.
TEST_F(InputTest, ReplacingTheSourceCancelsWhatItHeld) {
    auto& old = input().UseSource<engine::ScriptedInput>();
    old.Press(0, {10, 10}).KeyDown(Key::A).Wait(5).Release(0);
    Frames(2);
    input().UseSource<engine::ScriptedInput>().Press(0, {30, 30});
    Frames(1);
    EXPECT_EQ(Touches(), "0:Canceled@10,10");
    EXPECT_TRUE(input().GetKeyUp(Key::A));
    Frames(1);
    EXPECT_EQ(Touches(), "0:Began@30,30");
    // These frames run past the point where the old source would have released its own finger 0,
    // so its leftover events must not reach the new finger with the same number.
    EXPECT_EQ(Play(6).back(), "0:Stationary@30,30");
}

TEST_F(InputTest, InstalledOverUiTestMarksTouches) {
    auto& feed = input().UseSource<engine::ScriptedInput>();
    // The interface claims the top tenth of a 1080 x 1920 screen.
    input().SetOverUiTest([](const engine::Touch& t) { return t.position.y > 1728.0f; });
    // Height counts upward from the bottom: the limit of 1728 is nine tenths of 1920, so 1800 is
    // inside the claimed strip and 300 is not.
    feed.Press(0, {500, 1800}).Press(1, {500, 300}).Wait(1).MoveTo(0, {500, 1000});
    Frames(1);
    EXPECT_TRUE(input().touches()[0].overUI);
    EXPECT_FALSE(input().touches()[1].overUI);
    Frames(1);
    // The test is asked again each frame, so a finger that slides off the interface loses the mark
    // it landed with.
    EXPECT_FALSE(input().touches()[0].overUI);
}

TEST_F(InputTest, DesktopMouseIsOneFingerOnTheScreenPixels) {
    engine::Screen::SetResolution(1080, 1920, true);
    // A window at half the screen's size, y down.
    auto& desk = input().UseSource<engine::DesktopInputSource>(540, 960);
    desk.OnMouseMove(100, 900);
    desk.OnMouseButton(engine::MouseButton::Middle, true, 100, 900);  // not a finger
    Frames(1);
    EXPECT_EQ(Touches(), "");
    // Both axes double and y flips: x is 100 * 2 = 200 and y is (960 - 900) * 2 = 120. The pointer
    // follows the mouse even with no finger down.
    EXPECT_EQ(input().pointerPosition(), Vector2(200, 120));

    desk.OnMouseButton(engine::MouseButton::Left, true, 100, 900);
    Frames(1);
    EXPECT_EQ(Touches(), "0:Began@200,120");
    desk.OnMouseMove(110, 880);
    desk.OnKey(Key::Escape, true);
    Frames(1);
    EXPECT_EQ(Touches(), "0:Moved@220,160");
    EXPECT_TRUE(input().GetKeyDown(Key::Escape));
    // Without focus the window may not hear of the releases, so the held finger is canceled and
    // Escape goes up at once.
    desk.OnFocusLost();
    Frames(1);
    EXPECT_EQ(Touches(), "0:Canceled@220,160");
    EXPECT_TRUE(input().GetKeyUp(Key::Escape));
    desk.OnMouseButton(engine::MouseButton::Left, false, 110, 880);  // already lifted
    // The late button release finds no finger to lift and must not produce a second end.
    EXPECT_EQ(Play(2), (std::vector<std::string>{"", ""}));
}

TEST_F(InputTest, DesktopRightButtonIsASecondFingerBesideTheLeft) {
    // Window and screen have the same size here, so y only flips: 900 becomes 60 and 800 becomes
    // 160.
    engine::Screen::SetResolution(540, 960, true);
    auto& desk = input().UseSource<engine::DesktopInputSource>(540, 960);
    desk.OnMouseButton(engine::MouseButton::Left, true, 100, 900);
    Frames(1);
    EXPECT_EQ(Touches(), "0:Began@100,60");
    // Held together, both fingers follow the mouse (a finger's move in the frame it landed
    // shows the frame after); each lifts with its own button.
    desk.OnMouseButton(engine::MouseButton::Right, true, 100, 900);
    desk.OnMouseMove(200, 800);
    Frames(1);
    EXPECT_EQ(Touches(), "0:Moved@200,160 1:Began@100,60");
    desk.OnMouseButton(engine::MouseButton::Left, false, 200, 800);
    Frames(1);
    EXPECT_EQ(Touches(), "0:Ended@200,160 1:Moved@200,160");
    desk.OnFocusLost();
    Frames(1);
    // The left finger has already ended, so losing focus cancels just the right one, which keeps
    // id 1 although 0 is free.
    EXPECT_EQ(Touches(), "1:Canceled@200,160");
}

}  // namespace
