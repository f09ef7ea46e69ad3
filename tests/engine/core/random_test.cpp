/*
 * Pins down what callers of the random generator may rely on: float picks can return both bounds,
 * integer picks leave out the upper one, and a saved state replays the same picks. Edge cases
 * don't wait for a lucky seed, since StateYielding builds a state whose next raw output is chosen
 * and PickWith turns that into one float pick. The generator is shared by the whole process, so
 * the fixture saves its state before each test and puts it back afterwards.
 */
#include "engine/core/random.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

using engine::Random;

// A generator state whose next raw output is `raw` (the xorshift128 step with s0 = 0).
Random::State StateYielding(std::uint32_t raw) {
    // With s0 = 0 the step is s3 ^ (s3 >> 19), which this s3 undoes: for 0xFFFFFFFF it is
    // 0xFFFFE000, and xor with its own shift, 0x1FFF, gives 0xFFFFFFFF again. The 1 and 2 keep the
    // state from being all zeros when raw is 0.
    return {0u, 1u, 2u, raw ^ (raw >> 19)};
}

class RandomTest : public ::testing::Test {
  protected:
    void SetUp() override { saved_ = Random::state(); }
    void TearDown() override { Random::SetState(saved_); }

    // The float pick made when the generator's raw output is `raw`.
    static float PickWith(std::uint32_t raw, float min, float max) {
        Random::SetState(StateYielding(raw));
        return Random::Range(min, max);
    }

  private:
    Random::State saved_{};
};

// Guards the helper itself: if the generator's step changes, the edge tests below no longer get
// the raw values they name.
TEST_F(RandomTest, CraftedStatesGiveTheRawOutputsTheTestsRelyOn) {
    for (std::uint32_t raw : {0u, 0xFFFFFFFFu, 0x12345678u}) {
        Random::SetState(StateYielding(raw));
        EXPECT_EQ(Random::NextUInt(), raw);
    }
}

TEST_F(RandomTest, FloatPicksReachBothEndsExactly) {
    // {5, 5} has no width, and near 1e6 floats lie 0.0625 apart, so the last range is just eight
    // float steps wide.
    const std::pair<float, float> ranges[] = {
        {0, 1}, {0.1f, 0.7f}, {-3.3f, 12.9f}, {5, 5}, {1e6f, 1e6f + 0.5f}};
    for (const auto& [min, max] : ranges) {
        SCOPED_TRACE(::testing::Message() << min << ".." << max);
        EXPECT_EQ(PickWith(0xFFFFFFFFu, min, max), max);
        EXPECT_EQ(PickWith(0u, min, max), min);
    }
    Random::SetState(StateYielding(0xFFFFFFFFu));
    EXPECT_EQ(Random::value(), 1.0f);
    Random::SetState(StateYielding(0u));
    EXPECT_EQ(Random::value(), 0.0f);
}

TEST_F(RandomTest, FloatPicksStayWithinTheirBounds) {
    Random::InitState(7);
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(0.1f, 0.7f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.7f);
        // Float bounds may come in either order.
        float reversed = Random::Range(2.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 2.0f);
    }
}

struct IntRange {
    int min, max;
};

TEST_F(RandomTest, IntegerPicksNeverReturnTheUpperBound) {
    const IntRange ranges[] = {{0, 3}, {-5, -2}, {10, 11}, {-2, 2}};
    Random::InitState(42);
    for (const IntRange& r : ranges) {
        SCOPED_TRACE(::testing::Message() << r.min << ".." << r.max);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(r.min, r.max));
        EXPECT_EQ(*seen.begin(), r.min);
        EXPECT_EQ(*seen.rbegin(), r.max - 1);
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(r.max - r.min));
        // 0x80000000 is negative as a signed int, so a signed remainder could fall below min. The
        // next range draws on from the state left here, not from seed 42.
        for (std::uint32_t raw : {0u, 0xFFFFFFFFu, 0x80000000u}) {
            Random::SetState(StateYielding(raw));
            int v = Random::Range(r.min, r.max);
            EXPECT_GE(v, r.min);
            EXPECT_LT(v, r.max);
        }
    }
}

TEST_F(RandomTest, IntegerPickWithAnEmptyRangeGivesTheLowerBound) {
    EXPECT_EQ(Random::Range(7, 7), 7);
    // Unlike the float version, reversed bounds aren't swapped: the first argument comes back.
    EXPECT_EQ(Random::Range(7, 3), 7);
    Random::SetState(StateYielding(0xFFFFFFFFu));
    // The width of this range, 4294967295, doesn't fit in an int.
    EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST_F(RandomTest, RestoringAStateRepeatsThePicks) {
    Random::InitState(1234);
    Random::State mark = Random::state();
    // Mixes three kinds of pick, so one that drew on anything outside the state would break the
    // replay.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 8; ++i) {
            out.push_back(Random::value());
            out.push_back(static_cast<float>(Random::Range(0, 100)));
            out.push_back(Random::insideUnitSphere().x);
        }
        return out;
    };
    std::vector<float> first = draw();
    Random::SetState(mark);
    EXPECT_EQ(draw(), first);
    Random::InitState(1234);
    EXPECT_EQ(draw(), first);
    Random::InitState(1235);
    EXPECT_NE(draw(), first);
}

TEST_F(RandomTest, SpherePicksHaveTheirLengths) {
    Random::InitState(3);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_NEAR(glm::length(Random::onUnitSphere()), 1.0f, 1e-4f);
        ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0f + 1e-4f);
        ASSERT_NEAR(glm::length(Random::rotation()), 1.0f, 1e-4f);
    }
}

}  // namespace
