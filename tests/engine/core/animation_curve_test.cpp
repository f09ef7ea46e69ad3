/*
 * Builds curves from literal keys, each written as time, value and two slopes, and compares the
 * value at chosen times. The cases cover slopes over a span longer than one unit, times outside
 * the keys, keys sharing a time, and unsorted or absent keys.
 */
#include "engine/core/animation_curve.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, HermiteSlopesScaleWithKeySpacing) {
    // A straight line of slope 2 across keys two units apart stays straight.
    AnimationCurve line({{0, 0, 2, 2}, {2, 4, 2, 2}});
    // Slopes count per unit of time, so the two-unit span multiplies them by 2: a quarter of the
    // way, 4*0.140625 + 4*0.15625 - 4*0.046875 = 1. Unscaled slopes would give 0.8125.
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);
}

TEST(AnimationCurve, ClampsOutsideItsKeys) {
    AnimationCurve curve({{1, 5, 3, 3}, {2, 7, 3, 3}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-10.0f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 7.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(99.0f), 7.0f);
}

TEST(AnimationCurve, KeysAtOneTimeMakeAStepWithoutDividingByZero) {
    AnimationCurve step({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {0.5f, 3, 0, 0}, {1, 3, 0, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.5f), 3.0f);
    EXPECT_LT(step.Evaluate(0.49f), 1.0f);
    // The span between these keys is zero long, so a plain (time - start) / length would be 0/0.
    AnimationCurve pinned({{1, 2, 0, 0}, {1, 4, 0, 0}});
    EXPECT_FALSE(std::isnan(pinned.Evaluate(1.0f)));
}

TEST(AnimationCurve, KeysAreTakenInTimeOrder) {
    AnimationCurve curve({{1, 10, 0, 0}, {0, 0, 0, 0}});
    EXPECT_EQ(curve.keys().front().time, 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}

}  // namespace
