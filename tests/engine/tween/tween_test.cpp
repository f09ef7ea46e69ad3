/*
 * Drives tweens frame by frame and checks the values they write, when their callbacks run and how
 * they end. A tween reads its start through a getter, writes through a setter and advances as the
 * fixture runs frames. Tests pick a step and duration so that the expected value at a frame can be
 * worked out by hand. Time scale is shared engine state, so the tests that pause the clock set it
 * themselves. The last two tests evaluate the ease curves directly, without frames.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/time.hpp"
#include "engine/tween/shortcuts.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_group_fade.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::Vector3;
namespace tween = engine::tween;

// Holds the one float that most of these tests animate and the step they advance by; four steps
// make a second.
class TweenTest : public testing_support::EngineTest {
  protected:
    // Exact in binary, so durations end on a frame.
    static constexpr float STEP = 0.25f;
    float value = 0.0f;
    // The callbacks capture this, so the tween works on the fixture's own value. Linear ease makes
    // progress proportional to time, and a test may replace it with a later SetEase. The returned
    // handle can be dropped; the tween runs on without it.
    tween::Tween FloatTo(float end, float duration) {
        return tween::To<float>([this] { return value; }, [this](const float& v) { value = v; }, end,
                                duration)
            .SetEase(tween::Ease::Linear);
    }
};

TEST_F(TweenTest, ReachesItsEndOnTimeWithStepAndCompletionCallbacks) {
    int steps = 0, completions = 0;
    tween::Tween t = FloatTo(10.0f, 1.0f).OnUpdate([&] { ++steps; }).OnComplete([&] { ++completions; });
    Frames(2, STEP);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_TRUE(t.IsActive());
    Frames(2, STEP);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(t.IsActive());
    // Frames after the end must not call either callback again, so the counts stay at 4 and 1.
    Frames(2, STEP);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
    FloatTo(10.0f, 1.0f).SetDelay(0.5f);
    value = 2.0f;  // changed during the delay: the tween starts from here
    Frames(2, STEP);
    EXPECT_FLOAT_EQ(value, 2.0f);
    // The delay used up the first two frames. Half the duration later the value is 2 + (10 - 2) *
    // 0.5 = 6; a start taken at creation would have given 5.
    Frames(2, STEP);
    EXPECT_FLOAT_EQ(value, 6.0f);
}

TEST_F(TweenTest, RealTimeRunsDuringAPauseAndScaledTimeDoesNot) {
    struct Case {
        bool realTime;
        float expected;
    };
    for (Case c : {Case{true, 10.0f}, Case{false, 0.0f}}) {
        value = 0.0f;
        engine::Time::SetTimeScale(0.0f);
        FloatTo(10.0f, 1.0f).SetRealTime(c.realTime);
        Frames(4, STEP);
        EXPECT_FLOAT_EQ(value, c.expected) << "real time " << c.realTime;
        // At time scale 0 the scaled tween never finishes, so it has to be removed by hand.
        tween::Current().KillAll();
    }
}

TEST_F(TweenTest, DelayedCallsCountTheirOwnClock) {
    engine::Time::SetTimeScale(0.0f);
    int real = 0, scaled = 0;
    // The last argument selects real time, so this call fires although the time scale is 0.
    tween::DelayedCall(
        0.5f, [&] { ++real; }, true);
    tween::DelayedCall(0.5f, [&] { ++scaled; });
    Frames(4, STEP);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    engine::Time::SetTimeScale(1.0f);
    // Only now does the scaled call's half second pass. The real-time call has already fired and
    // must not fire again.
    Frames(2, STEP);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, KillByTargetStopsItsTweensOnly) {
    auto* a = Create("a");
    auto* b = Create("b");
    tween::Tween ta = tween::LocalMove(a->transform(), Vector3(4, 0, 0), 1.0f);
    tween::Tween tb = tween::LocalMove(b->transform(), Vector3(4, 0, 0), 1.0f);
    Frames(1, STEP);
    // The transform given to LocalMove is the key, and the result is the number of tweens killed.
    EXPECT_EQ(tween::Kill(a->transform()), 1);
    Frames(3, STEP);
    EXPECT_FALSE(ta.IsActive());
    // The ease is left at its default, so the exact stopping point is not checked, only that it is
    // short of the end.
    EXPECT_LT(a->transform()->localPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(b->transform()->localPosition().x, 4.0f);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    int completions = 0;
    tween::Tween t = FloatTo(10.0f, 1.0f).OnComplete([&] { ++completions; });
    // No frame has run yet, so the end value comes from the kill itself. The second call finds the
    // tween finished and must not report completion again.
    t.Kill(true);
    t.Kill(true);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CanvasGroupFadeFromZero) {
    auto* group = Create("screen")->AddComponent<engine::CanvasGroup>();
    // From makes the given 0 the start and the group's current alpha the end. The 0 is written at
    // once, before any frame, so the group does not show at full alpha first.
    tween::Fade(group, 0.0f, 1.0f).From().SetEase(tween::Ease::Linear);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    Frames(2, STEP);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    // The fade is registered under the group itself and is still running at half time.
    EXPECT_EQ(tween::Kill(group), 1);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweenWithoutTouchingIt) {
    auto* a = Create("a");
    // Two tweens share the target: one is left for the frames to end, the other is also asked to
    // complete after the target is destroyed.
    tween::Tween t = tween::Scale(a->transform(), 3.0f, 1.0f);
    tween::Tween completing = tween::Scale(a->transform(), 3.0f, 1.0f);
    engine::Destroy(a);
    Frames(2, STEP);
    EXPECT_FALSE(t.IsActive());
    completing.Kill(true);  // the target is gone: nothing to complete on
    EXPECT_FALSE(completing.IsActive());
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAndReturns) {
    value = 3.0f;
    // The current 3 becomes the end and 7 the start, so the halfway value is 5.
    FloatTo(7.0f, 1.0f).From();
    EXPECT_FLOAT_EQ(value, 7.0f);
    Frames(2, STEP);
    EXPECT_FLOAT_EQ(value, 5.0f);
    Frames(2, STEP);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenTest, RelativeRotationBeyond360TurnsTheLongWay) {
    auto* door = Create("door");
    // A turn of -200 degrees ends in the same orientation as one of +160, so the end alone cannot
    // show which way the door went. The check at half time does.
    tween::LocalRotate(door->transform(), Vector3(-200, 0, 0), 1.0f, tween::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(tween::Ease::Linear);
    Frames(2, STEP);
    // Halfway is -100 degrees; the short way round would pass +80.
    EXPECT_LT(engine::math::Angle(door->transform()->localRotation(), engine::math::Euler(-100, 0, 0)),
              0.01f);
    Frames(2, STEP);
    EXPECT_LT(engine::math::Angle(door->transform()->localRotation(), engine::math::Euler(-200, 0, 0)),
              0.01f);
}

TEST_F(TweenTest, ShortRotationTakesTheShortWay) {
    auto* t = Create("t");
    // 270 degrees is the same orientation as -90, so halfway is -45. The long way would pass +135.
    tween::Rotate(t->transform(), Vector3(0, 270, 0), 1.0f).SetEase(tween::Ease::Linear);
    Frames(2, STEP);
    EXPECT_LT(engine::math::Angle(t->transform()->rotation(), engine::math::Euler(0, -45, 0)), 0.01f);
}

TEST_F(TweenTest, AnyCallableIsAnEase) {
    // Replaces the linear ease set by FloatTo. At half time the ease gives 0.5 * 0.5 = 0.25, which
    // is 2.5 of 10.
    FloatTo(10.0f, 1.0f).SetEase([](float t) { return t * t; });
    Frames(2, STEP);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenTest, ColourTweensBlendEveryChannel) {
    engine::Color c = engine::Color::black();
    tween::To<engine::Color>([&] { return c; }, [&](const engine::Color& v) { c = v; },
                             engine::Color::clear(), 1.0f)
        .SetEase(tween::Ease::Linear);
    Frames(2, STEP);
    // Black and clear differ only in alpha, which goes from 1 to 0, while red must stay at 0.
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_FLOAT_EQ(c.r, 0.0f);
}

TEST_F(TweenTest, AFailingCallbackKillsOnlyItsTween) {
    // The exception must not escape from the frame. It ends this tween and is logged, and the
    // other tween still reaches its end.
    tween::Tween bad = FloatTo(10.0f, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
    float other = 0.0f;
    tween::To<float>([&] { return other; }, [&](const float& v) { other = v; }, 1.0f, 1.0f);
    Frames(4, STEP);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_FLOAT_EQ(other, 1.0f);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "boom"));
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on consecutive values from 0 with InOutBounce last. A
    // curve added after it would not be covered.
    for (int e = 0; e <= static_cast<int>(tween::Ease::InOutBounce); ++e) {
        auto ease = static_cast<tween::Ease>(e);
        EXPECT_NEAR(tween::Evaluate(ease, 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(tween::Evaluate(ease, 1.0f), 1.0f, 1e-5f) << e;
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        tween::Ease ease;
        float t, expected;
    };
    // The two OutBounce points fall on different arcs: 0.25 is on the first, 7.5625 * 0.25 * 0.25,
    // and 0.5 on the second. OutBack passes 1 before it settles, so a value above 1 is right here.
    for (Case c :
         {Case{tween::Ease::OutBounce, 0.5f, 0.765625f}, Case{tween::Ease::OutBounce, 0.25f, 0.47265625f},
          Case{tween::Ease::InQuad, 0.5f, 0.25f}, Case{tween::Ease::OutQuad, 0.5f, 0.75f},
          Case{tween::Ease::InOutCubic, 0.25f, 0.0625f}, Case{tween::Ease::OutBack, 0.5f, 1.0876975f}}) {
        EXPECT_NEAR(tween::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t;
    }
}

}  // namespace
