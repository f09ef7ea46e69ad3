/*
 * Checks curve values against hand-worked Hermite results and checks that keys added one by one
 * end up sorted by time. The same curve type serves with two keys, one key and none.
 */
#include <gtest/gtest.h>

#include "engine/core/curve.hpp"

namespace {

TEST(AnimationCurve, EvaluatesByHermiteBetweenKeysAndHoldsTheEndsOutside) {
    engine::AnimationCurve linear{{0, 0, 1, 1}, {1, 2, 1, 1}};
    // With flat slopes the curve is 3u^2 - 2u^3, so at 0.25 it gives 0.1875 - 0.03125 = 0.15625.
    engine::AnimationCurve smooth{{0, 0, 0, 0}, {1, 1, 0, 0}};
    struct Case {
        const engine::AnimationCurve* curve;
        float time;
        float value;
    };
    const Case cases[] = {
        {&smooth, 0.5f, 0.5f},
        {&smooth, 0.25f, 0.15625f},
        {&smooth, -1.0f, 0.0f},
        {&smooth, 3.0f, 1.0f},
        // Slopes of 1 with a rise of 2: below the chord in the first half, on it at the middle.
        {&linear, 0.25f, 0.40625f},
        {&linear, 0.5f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, 1e-5f) << c.time;
    EXPECT_EQ(engine::AnimationCurve().Evaluate(0.5f), 0.0f);
    // A lone key has no span to interpolate, so its value holds at times before it too.
    EXPECT_EQ((engine::AnimationCurve{{2, 7, 0, 0}}).Evaluate(0.0f), 7.0f);
}

TEST(AnimationCurve, KeepsKeysInTimeOrder) {
    engine::AnimationCurve curve{{1, 1, 0, 0}};
    curve.AddKey({0, 5, 0, 0});
    // This key belongs between the two already there, so appending or prepending it would both
    // fail.
    curve.AddKey({0.5f, 3, 0, 0});
    ASSERT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.keys()[0].value, 5.0f);
    EXPECT_FLOAT_EQ(curve.keys()[1].value, 3.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 3.0f);
}

}  // namespace
