/*
 * Evaluates the shared curves and the curve factories at chosen times and checks the slopes that
 * SetCurveLinear writes into the keys. The shared curves go through one table of cases, and the
 * factories are tried with heights other than 1. Values are compared with a tolerance of a few
 * float steps, slopes that must be 0 exactly.
 */
#include "game/core/utilities/curves.hpp"

#include <gtest/gtest.h>

namespace {

namespace Curves = game::Curves;

struct CurveCase {
    const char* name;
    const engine::AnimationCurve* curve;
    float time;
    float expected;
};

TEST(Curves, SharedCurveValues) {
    const CurveCase cases[] = {
        {"smooth", &Curves::smooth, 0.5f, 0.5f},
        {"easeIn", &Curves::easeIn, 0.5f, 0.375f},
        {"easeOut", &Curves::easeOut, 0.5f, 0.625f},
        {"linear", &Curves::linear, 0.3f, 0.3f},
        {"wave", &Curves::wave, 0.25f, 0.5f},
        {"wave", &Curves::wave, 0.5f, 1.0f},
        {"waveSharp", &Curves::waveSharp, 0.25f, 0.5625f},
        {"waveSharp", &Curves::waveSharp, 0.75f, 0.5625f},
        {"straight", &Curves::straight, 0.7f, 1.0f},
        {"smooth", &Curves::smooth, 1.0f, 1.0f},
    };
    for (const CurveCase& c : cases)
        EXPECT_FLOAT_EQ(c.curve->Evaluate(c.time), c.expected) << c.name << " at " << c.time;
}

TEST(Curves, SlopesDoNotScaleWithHeight) {
    // A line of height 2 is at 1 halfway, and the inverse curve of height 3 falls from 3 through
    // 1.5.
    EXPECT_FLOAT_EQ(Curves::CreateLinear(2).Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(Curves::CreateSmoothInverse(3).Evaluate(0.0f), 3.0f);
    EXPECT_FLOAT_EQ(Curves::CreateSmoothInverse(3).Evaluate(0.5f), 1.5f);
}

TEST(Curves, SetCurveLinearMakesStraightPieces) {
    engine::AnimationCurve curve = Curves::CreateWave(2);
    Curves::SetCurveLinear(curve);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 1.0f);
    // The outer sides of the first and last key have no neighbour to take a slope from, so they
    // are 0.
    EXPECT_EQ(curve.keys().front().inSlope, 0.0f);
    EXPECT_EQ(curve.keys().back().outSlope, 0.0f);

    // Keys at one time get a slope of 0 between them, not an infinity.
    engine::AnimationCurve step({{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 0, 0}});
    Curves::SetCurveLinear(step);
    EXPECT_EQ(step.keys()[1].outSlope, 0.0f);
    EXPECT_EQ(step.keys()[2].inSlope, 0.0f);
    // The slope into the second key still comes from the piece before it: (1 - 0) / (1 - 0) = 1.
    EXPECT_FLOAT_EQ(step.keys()[1].inSlope, 1.0f);
}

}  // namespace
