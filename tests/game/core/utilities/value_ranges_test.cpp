/*
 * Pins down how RangeF and RangeI, pairs of a min and a max that may be in reverse order, pick
 * random values, clamp, calculate and turn into text and hash codes. The random tests seed the
 * shared engine::Random first, so their draws repeat from run to run. The float and integer types
 * treat reversed ends differently, so a change to one should not simply be copied to the other.
 */
#include "game/core/utilities/value_ranges.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/random.hpp"
#include "game/core/utilities/argument_errors.hpp"

namespace {

using game::RangeF;
using game::RangeI;

// A range with equal ends returns its value without drawing, so the shared random sequence does
// not move on.
TEST(ValueRanges, EqualEndsDrawNothing) {
    engine::Random::InitState(4);
    engine::Random::State before = engine::Random::state();
    EXPECT_EQ(RangeF(2, 2).GetRandom(), 2.0f);
    EXPECT_EQ(RangeI(7, 7).GetRandom(), 7);
    EXPECT_EQ(engine::Random::state(), before);
}

TEST(ValueRanges, IntegerPickIncludesBothEnds) {
    engine::Random::InitState(8);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(RangeI(1, 3).GetRandom());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(ValueRanges, FloatPickStaysInside) {
    engine::Random::InitState(8);
    for (int i = 0; i < 300; ++i) {
        float v = RangeF(-1, 1).GetRandom();
        EXPECT_GE(v, -1.0f);
        EXPECT_LE(v, 1.0f);
    }
}

struct ClampCase {
    int min, max, lo, hi;
    float expectedFMin, expectedFMax;
    int expectedIMin, expectedIMax;
};

TEST(ValueRanges, ValidateAndClampDifferBetweenFloatAndInt) {
    // The float range swaps reversed ends, while the integer range raises max to min, turning (5,
    // 1) into (5, 5).
    EXPECT_TRUE(RangeF(5, 1).ValidateNormal().Equals(RangeF(1, 5)));
    EXPECT_EQ(RangeI(5, 1).ValidateNormal(), RangeI(5, 5));
    // RangeF holds each end within both limits, so 6..1 in 2..4 becomes 4..2. RangeI only raises
    // min to the lower limit and lowers max to the upper one, so 6..1 stays as it is.
    const ClampCase cases[] = {
        {0, 10, 2, 4, 2, 4, 2, 4},
        {6, 1, 2, 4, 4, 2, 6, 1},
        {-5, 3, 0, 10, 0, 3, 0, 3},
    };
    for (const ClampCase& c : cases) {
        RangeF f = RangeF(static_cast<float>(c.min), static_cast<float>(c.max))
                       .Clamp(static_cast<float>(c.lo), static_cast<float>(c.hi));
        EXPECT_EQ(f.min, c.expectedFMin) << c.min << ".." << c.max;
        EXPECT_EQ(f.max, c.expectedFMax) << c.min << ".." << c.max;
        EXPECT_EQ(RangeI(c.min, c.max).Clamp(c.lo, c.hi), RangeI(c.expectedIMin, c.expectedIMax))
            << c.min << ".." << c.max;
    }
}

TEST(ValueRanges, ArrayConstructorsNeedTwoElements) {
    const std::vector<float> three{1, 2, 3};
    try {
        RangeF r(three);
        FAIL() << "no error raised";
    } catch (const game::ArgumentOutOfRangeError& e) {
        EXPECT_STREQ(e.what(), "Length of array is not 2");
    }
    const std::vector<int> one{1};
    EXPECT_THROW(RangeI r(one), game::ArgumentOutOfRangeError);
    const std::vector<float> two{3, 4};
    EXPECT_TRUE(RangeF(two).Equals(RangeF(3, 4)));
}

TEST(ValueRanges, ArithmeticTextsAndHashes) {
    RangeF r(1.5f, 2.0f);
    EXPECT_TRUE((r * 2.0f).Equals(RangeF(3, 4)));
    EXPECT_TRUE((1.0f + r).Equals(RangeF(2.5f, 3)));
    EXPECT_TRUE((r - 1.0f).Equals(RangeF(0.5f, 1)));
    EXPECT_EQ(r.ToString(), "(1.5, 2)");
    EXPECT_EQ(RangeI(-3, 4).ToString(), "(-3, 4)");
    // The distance is absolute, so reversed ends still give 5 and not -5.
    EXPECT_EQ(RangeF(6, 1).GetDistance(), 5.0f);
    EXPECT_EQ(RangeI(6, 1).GetDistance(), 5);
    // h(min)·(-1521134295) + h(max) + 692483016 in wrapping 32-bit arithmetic.
    EXPECT_EQ(RangeI(1, 2).GetHashCode(), static_cast<std::int32_t>(1u * 2773833001u + 2u + 692483016u));
    // 0.0 and -0.0 compare equal although their bits differ, so their hashes must match too.
    EXPECT_EQ(RangeF(0.0f, 1.0f).GetHashCode(), RangeF(-0.0f, 1.0f).GetHashCode());
    EXPECT_EQ(RangeI::Zero, RangeI(0, 0));
}

}  // namespace
