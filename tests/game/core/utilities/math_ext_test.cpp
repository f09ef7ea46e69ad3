/*
 * Checks number texts, time and ordinal texts, angles, interpolation, nearest points and circle
 * hits against worked values. The text tests run tables of cases, with rounding judged on the
 * decimal number as it reads. The geometry tests lean on edge cases: empty ranges, lines of zero
 * length, angles across the half turn and empty lists. Two tests change process-wide state, the
 * global locale and the screen resolution, and put it back so that later tests do not see it.
 */
#include "game/core/utilities/math_ext.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "engine/platform/screen.hpp"
#include "game/core/utilities/argument_errors.hpp"

namespace {

namespace MathExt = game::MathExt;
using engine::Vector2;
using engine::Vector3;
using game::RoundingType;
using game::ScreenAxisType;

// The defaults match a plain call, so a case names only what it changes. A suffixSize of -1 writes
// no size tag. The field order is that of the table, not of the function's parameters.
struct SuffixCase {
    double num;
    const char* expected;
    RoundingType rounding = RoundingType::Default;
    bool useSpace = false;
    float suffixSize = -1;
    bool smallSuffix = false;
    int maxPrecision = 1;
};

TEST(NumberWithSuffix, Texts) {
    // Numbers below 1000 get no suffix, no decimals and neither space nor size tag. Above that,
    // each suffix covers a factor of 1000, and decimals are dropped from three whole digits on:
    // 123400 rounded up is 124K. Rounding happens after the suffix is chosen, so 999999 becomes
    // 1000K and not 1.0M. Negative input gives "0" and infinity "0.0".
    const SuffixCase cases[] = {
        {0, "0"},
        {99.5, "100"},
        {99, "99", RoundingType::Default, false, -1, false, 3},
        {150, "150"},
        {1000, "1.0K"},
        {1250, "1.3K"},
        // Halves as the number reads, not as it is stored: 1.15 is 1.1499999... in binary.
        {1150, "1.2K"},
        {1450, "1.5K"},
        {2050, "2.1K"},
        {10050, "10.1K"},
        {9960, "10.0K"},
        {2.5, "3"},
        {12345, "12.3K"},
        {999999, "1000K"},
        {1e6, "1.0M"},
        {2.5e9, "2.5B"},
        {1e12, "1.0T"},
        {1e33, "1.0D"},
        {1e36, "1.0UD"},
        {-5, "0"},
        {std::numeric_limits<double>::infinity(), "0.0"},
        {std::numeric_limits<double>::max(), "180DC"},
        {1999, "1.9K", RoundingType::Down},
        {1010, "1.1K", RoundingType::Up},
        {15550, "15.6K", RoundingType::Up},
        {15590, "15.5K", RoundingType::Down},
        {123400, "124K", RoundingType::Up},
        {1234, "1.23K", RoundingType::Default, false, -1, false, 2},
        {5000, "5.0 K", RoundingType::Default, true},
        {5000, "5.0<size=40>K</size>", RoundingType::Default, false, 40},
        {5000, "5.0 <size=40>K</size>", RoundingType::Default, true, 40},
        {5000, "5.0k", RoundingType::Default, false, -1, true},
        {50, "50", RoundingType::Default, true, 40},
    };
    for (const SuffixCase& c : cases) {
        EXPECT_EQ(MathExt::GetNumberWithSuffix(c.num, c.maxPrecision, c.useSpace, c.suffixSize, c.smallSuffix,
                                               c.rounding),
                  c.expected)
            << c.num;
    }
}

TEST(NumberWithSuffix, OtherNumberTypesReadAsDouble) {
    EXPECT_EQ(MathExt::GetNumberWithSuffix(1250.0f), "1.3K");
    EXPECT_EQ(MathExt::GetNumberWithSuffix(1250), "1.3K");
}

// A global locale with a decimal comma and grouping must not leak into the texts.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds one char of value 3, meaning groups of three digits, so a text that
    // followed this locale would show 1250 as 1.250.
    std::string do_grouping() const override { return "\3"; }
};

TEST(NumberWithSuffix, TextsIgnoreTheLocale) {
    // The new locale owns the facet and deletes it with its last copy, so there is no delete here.
    // The previous locale is kept for restoring below.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    EXPECT_EQ(MathExt::GetNumberWithSuffix(1250.0), "1.3K");
    EXPECT_EQ(MathExt::GetMetricNumber(1500), "1.5km");
    EXPECT_EQ(MathExt::GetNumberWithSuffix(5000.0, 1, false, 40.5f), "5.0<size=40.5>K</size>");
    std::locale::global(previous);
}

TEST(TimeAndOrdinalTexts, Texts) {
    // The fraction of a second is cut off, not rounded, and minutes run on past 59: 6000 s are 100
    // minutes.
    EXPECT_EQ(MathExt::FloatToTime(125.7f), "02 : 05");
    EXPECT_EQ(MathExt::FloatToTime(0.0f), "00 : 00");
    EXPECT_EQ(MathExt::FloatToTime(6000.0f), "100 : 00");
    // 11, 12 and 111 take "th" although they end in 1 or 2, because the last two digits decide
    // first, while 21 and 102 follow their last digit.
    const std::pair<int, const char*> ordinals[] = {{1, "st"},   {2, "nd"},  {3, "rd"},  {4, "th"},
                                                    {11, "th"},  {12, "th"}, {21, "st"}, {111, "th"},
                                                    {102, "nd"}, {0, "th"}};
    for (const auto& [num, expected] : ordinals)
        EXPECT_EQ(MathExt::GetLastIntegerSuffix(num), expected) << num;
    EXPECT_EQ(MathExt::GetMetricNumber(1500), "1.5km");
    EXPECT_EQ(MathExt::GetMetricNumber(999), "999m");
    EXPECT_EQ(MathExt::GetMetricNumber(1250, 1, 2), "1.3  km");
    EXPECT_EQ(MathExt::GetMetricNumber(1150), "1.2km");
    EXPECT_EQ(MathExt::GetMetricNumber(1450), "1.5km");
    EXPECT_EQ(MathExt::GetMetricNumber(12345, 0), "12km");
    EXPECT_EQ(MathExt::GetMetricNumber(2.5f), "3m");
}

TEST(MathExtGeometry, LerpMultipleWalksByPointCount) {
    const std::vector<Vector3> two{{0, 0, 0}, {10, 0, 0}};
    // The position is t times the number of points, here 0.25 * 2 = 0.5, halfway from the first
    // point to the second. 0.75 gives 1.5, past the last point, so two points reach their end at t
    // = 0.5 already.
    EXPECT_EQ(MathExt::LerpMultiple(two, 0.25f), Vector3(5, 0, 0));
    EXPECT_EQ(MathExt::LerpMultiple(two, 0.75f), Vector3(10, 0, 0));
    EXPECT_EQ(MathExt::LerpMultiple(two, -1.0f), Vector3(0, 0, 0));
    EXPECT_EQ(MathExt::LerpMultiple(two, 2.0f), Vector3(10, 0, 0));
    // Caught by hand because EXPECT_THROW would check the type but not the message.
    try {
        MathExt::LerpMultiple({}, 0.5f);
        FAIL() << "no error raised";
    } catch (const game::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Vectors input must have at least one value");
    }
}

TEST(MathExtGeometry, ClampAngleTreatsAnglesPastTheHalfTurnAsNegative) {
    // 300 is read as -60, clamped to -20 and returned as 340, and 190 is read as -170, clamped to
    // -90 and returned as 270. Results thus stay in the 0 to 360 range even for negative limits.
    const float cases[][4] = {
        // angle, from, to, expected
        {350, -20, 20, 350}, {300, -20, 20, 340}, {10, -20, 20, 10}, {30, -20, 20, 20}, {190, -90, 90, 270},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MathExt::ClampAngle(c[0], c[1], c[2]), c[3]) << c[0];
}

TEST(MathExtGeometry, LerpAngleTakesTheShorterWayRound) {
    // From 0 to 350 the shorter way is -10, so halfway is -5, and from 350 to 10 it is +20, giving
    // 360: results are not wrapped. t is held to 0..1. At exactly half a turn both ways are
    // equally long and the sign of the difference decides, so 0 to -180 goes to -90.
    const float cases[][4] = {
        // a, b, t, expected
        {0, 350, 0.5f, -5}, {350, 10, 0.5f, 360}, {0, 90, 2, 90},     {0, 90, -1, 0},
        {0, 180, 0.5f, 90}, {0, -180, 0.5f, -90}, {0, 540, 0.5f, 90}, {10, -170, 0.5f, -80},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(MathExt::LerpAngle(c[0], c[1], c[2]), c[3]) << c[0] << " to " << c[1];
}

TEST(MathExtGeometry, InverseLerpOfAnEmptyRangeIsZero) {
    EXPECT_EQ(MathExt::InverseLerpUnclamped(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(MathExt::InverseLerpUnclamped(0.0f, 10.0f, 15.0f), 1.5f);
    const Vector3 p(1, 2, 3);
    EXPECT_EQ(MathExt::InverseLerpUnclamped(p, p, Vector3(4, 4, 4)), 0.0f);
    // The point is projected onto the segment: (3 * 2 + 5 * 0) / (2 * 2) = 1.5. The sideways part
    // has no effect.
    EXPECT_FLOAT_EQ(MathExt::InverseLerpUnclamped(Vector3(0), Vector3(2, 0, 0), Vector3(3, 5, 0)), 1.5f);
    EXPECT_FLOAT_EQ(MathExt::InverseLerp(Vector3(0), Vector3(2, 0, 0), Vector3(3, 5, 0)), 1.0f);
}

TEST(MathExtGeometry, LinesAndNearestPoints) {
    EXPECT_FLOAT_EQ(MathExt::LineDistance({0, 3, 0}, {-1, 0, 0}, {1, 0, 0}), 3.0f);
    EXPECT_FLOAT_EQ(MathExt::LineDistance({5, 0, 0}, {-1, 0, 0}, {1, 0, 0}), 4.0f);
    // Both ends coincide, so this is the distance to that point: sqrt(1 + 4).
    EXPECT_FLOAT_EQ(MathExt::LineDistance({0, 2, 0}, {1, 0, 0}, {1, 0, 0}), std::sqrt(5.0f));
    EXPECT_EQ(MathExt::NearestLinePoint({0, 0, 0}, {10, 0, 0}, {12, 3, 0}), Vector3(10, 0, 0));
    EXPECT_EQ(MathExt::NearestLinePoint({0, 0, 0}, {10, 0, 0}, {4, 3, 0}), Vector3(4, 0, 0));
    EXPECT_EQ(MathExt::NearestLinePoint({1, 1, 1}, {1, 1, 1}, {4, 3, 0}), Vector3(1, 1, 1));
    EXPECT_EQ(MathExt::ProjectPointOnLine({-3, 1, 0}, {0, 0, 0}, {10, 0, 0}), Vector3(0, 0, 0));
    // Takes an origin and a direction, not two points, and the direction need not have length 1.
    EXPECT_EQ(MathExt::NearestInfiniteLinePoint({0, 1, 0}, {2, 0, 0}, {-5, 4, 7}), Vector2(-5, 1));

    const std::vector<Vector3> points{{5, 0, 0}, {1, 0, 0}, {-1, 0, 0}};
    // Two points are at distance 1, and the earlier one wins.
    EXPECT_EQ(MathExt::GetNearestVectorWithIndex(points, Vector3(0)), std::make_pair(Vector3(1, 0, 0), 1));
    // An empty list returns the searched position itself with index 0, so the index must not be
    // used without checking the list.
    EXPECT_EQ(MathExt::GetNearestVectorWithIndex(std::vector<Vector3>{}, Vector3(2)),
              std::make_pair(Vector3(2), 0));
}

// The last argument treats the two points as an endless line instead of a segment, so the line
// from (2, 0) to (3, 0) hits the circle twice only with true. The hit further along the line comes
// first. A tangent counts once, and two equal points give no line and no hit.
TEST(MathExtGeometry, CircleLineIntersections) {
    auto hits = MathExt::GetCircleLineIntersections({0, 0}, 1, {-2, 0}, {2, 0}, false);
    EXPECT_EQ(hits.count, 2);
    EXPECT_EQ(hits.first, Vector2(1, 0));
    EXPECT_EQ(hits.second, Vector2(-1, 0));
    EXPECT_EQ(MathExt::GetCircleLineIntersections({0, 0}, 1, {2, 0}, {3, 0}, false).count, 0);
    EXPECT_EQ(MathExt::GetCircleLineIntersections({0, 0}, 1, {2, 0}, {3, 0}, true).count, 2);
    auto touch = MathExt::GetCircleLineIntersections({0, 0}, 1, {-1, 1}, {1, 1}, true);
    EXPECT_EQ(touch.count, 1);
    EXPECT_EQ(touch.first, Vector2(0, 1));
    EXPECT_EQ(MathExt::GetCircleLineIntersections({0, 0}, 1, {0, 0}, {0, 0}, true).count, 0);
}

TEST(MathExtGeometry, ScreenFractionsAndAngles) {
    engine::Screen::SetResolution(1000, 2000, true);
    EXPECT_EQ(MathExt::PixelToScreenPercentage({500, 500}), Vector2(0.5f, 0.25f));
    // With a single axis chosen, both coordinates are divided by it: 500 / 1000 for the width, 500
    // / 2000 for the height.
    EXPECT_EQ(MathExt::PixelToScreenPercentage({500, 500}, ScreenAxisType::Width), Vector2(0.5f, 0.5f));
    EXPECT_EQ(MathExt::PixelToScreenPercentage({500, 500}, ScreenAxisType::Height), Vector2(0.25f, 0.25f));
    engine::Screen::Reset();
    EXPECT_FLOAT_EQ(MathExt::Vector2AngleInDeg({1, 1}, {1, 3}), 90.0f);
    Vector2 turned = MathExt::Rotate({1, 0}, 90);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
    // Digits count from the right starting at 0, and the sign of the number is kept.
    EXPECT_EQ(MathExt::GetDigitFromInteger(-123, 1), -2);
    EXPECT_TRUE(MathExt::IsInteger(2.0000001f));
    EXPECT_FALSE(MathExt::IsInteger(2.5f));
}

}  // namespace
