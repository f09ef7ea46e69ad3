// StringExt, RandomExt, VectorExt and ColorExt.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/random.hpp"
#include "game/core/utilities/color_ext.hpp"
#include "game/core/utilities/random_ext.hpp"
#include "game/core/utilities/string_ext.hpp"
#include "game/core/utilities/vector_ext.hpp"
#include "support/engine_fixture.hpp"

namespace {

using namespace game;
using engine::Color;
using engine::Vector3;

TEST(StringExt, Texts) {
    // The minus sign does not count as a digit, so -123 gets no space. The last case is the
    // smallest int, whose positive counterpart does not fit in an int; it is written as a
    // subtraction for the same reason.
    const std::pair<int, const char*> thousands[] = {{1234567, "1 234 567"},
                                                     {0, "0"},
                                                     {999, "999"},
                                                     {1000, "1 000"},
                                                     {-1234, "-1 234"},
                                                     {-123, "-123"},
                                                     {-2147483647 - 1, "-2 147 483 648"}};
    for (const auto& [number, expected] : thousands)
        EXPECT_EQ(StringExt::ToStringSpaceThousands(number), expected);

    // Whole hours drop out but minutes stay as seconds: 3725.5 - 3600 = 125.5. Seconds are padded
    // to two digits and rounded to three decimals, a minus sign goes before the padding, and NaN
    // shows as zero.
    const std::pair<float, const char*> timers[] = {{65.25f, "65.250"}, {3725.5f, "125.500"},
                                                    {0.0f, "00.000"},   {1.0625f, "01.063"},
                                                    {-1.5f, "-01.500"}, {NAN, "00.000"}};
    for (const auto& [seconds, expected] : timers)
        EXPECT_EQ(StringExt::ToTimer(seconds), expected) << seconds;

    EXPECT_EQ(StringExt::ReplaceFirst("a-b-c", "-", "+"), "a+b-c");
    EXPECT_EQ(StringExt::ReplaceFirst("abc", "x", "+"), "abc");

    using Parts = std::vector<std::string_view>;
    // Empty pieces are kept, so there is one more part than there are separators: three here give
    // four parts, and an empty text gives one empty part.
    EXPECT_EQ(StringExt::Split("a;;b;", ';'), (Parts{"a", "", "b", ""}));
    EXPECT_EQ(StringExt::Split("", ';'), Parts{""});
    EXPECT_EQ(StringExt::Split("1.0.1", '.'), (Parts{"1", "0", "1"}));
}

using RandomExtTest = testing_support::EngineTest;

TEST_F(RandomExtTest, SeededStretchRepeatsAndRestores) {
    engine::Random::InitState(99);
    engine::Random::State outside = engine::Random::state();
    // InitState returns the state from before the new seed, which the caller keeps in order to put
    // the outer sequence back later.
    engine::Random::State saved = RandomExt::InitState(5);
    EXPECT_EQ(saved, outside);
    float first = engine::Random::value();
    RandomExt::InitState(5);
    EXPECT_EQ(engine::Random::value(), first);
    RandomExt::RestoreState(saved);
    EXPECT_EQ(engine::Random::state(), outside);

    Frames(15, 0.1f);  // 1.5 s of game time: seed 15
    // The seed is the game time in tenths of a second, so 1.5 s gives the same sequence as seed
    // 15.
    RandomExt::InitStateToTime();
    float fromTime = engine::Random::value();
    RandomExt::InitState(15);
    EXPECT_EQ(engine::Random::value(), fromTime);
}

TEST(VectorExt, InverseLerpAndPerAxisLerp) {
    // The point is projected onto the segment, so its x and y do not count: 6 / 4 = 1.5. The
    // result is not clamped to 1.
    EXPECT_FLOAT_EQ(VectorExt::InverseLerp(Vector3(0), Vector3(0, 0, 4), Vector3(1, 1, 6)), 1.5f);
    // Ends that coincide give 0 instead of a division by zero.
    EXPECT_EQ(VectorExt::InverseLerp(Vector3(2), Vector3(2), Vector3(5)), 0.0f);
    // Each axis has its own factor. Lerp limits 2 to 1 and -1 to 0, giving 10 and 0, where the
    // unclamped form runs on to 20 and -10.
    EXPECT_EQ(VectorExt::Lerp(Vector3(0), Vector3(10), 0.5f, 2.0f, -1.0f), Vector3(5, 10, 0));
    EXPECT_EQ(VectorExt::LerpUnclamped(Vector3(0), Vector3(10), 0.5f, 2.0f, -1.0f), Vector3(5, 20, -10));
    EXPECT_TRUE(VectorExt::IsAnyNaN(VectorExt::NaN3));
    EXPECT_FALSE(VectorExt::IsAnyNaN(Vector3(1)));
    EXPECT_TRUE(VectorExt::IsAnyInfinite(VectorExt::SetZ(Vector3(0), INFINITY)));
    EXPECT_EQ(VectorExt::Max(Vector3(1, 7, 3)), 7.0f);
}

TEST(ColorExt, OrangeAndAverages) {
    Color orange = ColorExt::Orange();
    EXPECT_EQ(orange.byteR(), 235);
    EXPECT_EQ(orange.byteG(), 153);
    EXPECT_EQ(orange.byteB(), 52);
    EXPECT_EQ(orange.a, 1.0f);
    EXPECT_EQ(ColorExt::SetA(orange, 0.5f).a, 0.5f);
    EXPECT_EQ(ColorExt::Average(Color(0, 0, 0, 0), Color(1, 1, 1, 1)), Color(0.5f, 0.5f, 0.5f, 0.5f));
    const std::vector<Color> rest{Color(1, 1, 1, 1)};
    // The two single colours and the list entries all weigh the same: (0 + 0.5 + 1) / 3 = 0.5.
    EXPECT_EQ(ColorExt::Average(Color(0, 0, 0, 0), Color(0.5f, 0.5f, 0.5f, 0.5f), rest),
              Color(0.5f, 0.5f, 0.5f, 0.5f));
    // An empty list gives NaN and no error, so a caller that may have no colours must check first.
    EXPECT_TRUE(std::isnan(ColorExt::Average(std::vector<Color>{}).r));
}

}  // namespace
