/*
 * Pins down the conventions of the math helpers with tables of inputs and expected results: the
 * order and sign of Euler turns, the range of extracted angles, look rotations, angle differences,
 * rounding of halves, vector products and noise. Forward is +z, right is +x and up is +y.
 * Rotations are mostly judged by where they send a vector, or compared as rotations, because
 * different angles can describe the same turn.
 */
#include "engine/core/math.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "support/math_expect.hpp"

namespace {

using engine::Quaternion;
using engine::Vector3;
namespace math = engine::math;
using testing_support::Near;
using testing_support::SameRotation;

// A rotation given as angles in degrees, a vector to turn and where it must end up.
struct EulerCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// Each case with two angles tells the order apart: turning in another order sends the
// input elsewhere.
TEST(EulerTest, TurnsZThenXThenY) {
    // Worked through for {0, 90, 90}: the roll takes Up to Left, and the yaw then takes Left to
    // Forward. Yaw first would leave Up alone, and the roll would end at Left.
    const EulerCase cases[] = {
        {{0, 90, 0}, math::Forward, math::Right},   // positive yaw turns right
        {{90, 0, 0}, math::Forward, math::Down},    // positive pitch looks down
        {{0, 0, 90}, math::Right, math::Up},        // roll
        {{90, 90, 0}, math::Forward, math::Down},   // x before y
        {{0, 90, 90}, math::Up, math::Forward},     // z before y
        {{90, 0, 90}, math::Right, math::Forward},  // z before x
        {{-90, 0, 0}, math::Forward, math::Up},
    };
    for (const EulerCase& c : cases) {
        SCOPED_TRACE(glm::to_string(c.euler));
        EXPECT_TRUE(Near(math::Euler(c.euler) * c.input, c.expected));
    }
}

TEST(EulerTest, YawTowardAHorizontalOffsetIs90MinusAtan2) {
    const engine::Vector2 offsets[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {3, 4}, {-2, -5}};
    for (const engine::Vector2& o : offsets) {
        SCOPED_TRACE(glm::to_string(o));
        // atan2 counts from +x toward +y, while yaw counts from forward toward right. The offset
        // (1, 0) has an atan2 of 0 and so a yaw of 90, which faces right; (0, 1) has 90 and so a
        // yaw of 0.
        float yaw = 90.0f - std::atan2(o.y, o.x) * math::Rad2Deg;
        // The y of the flat offset becomes z in the world.
        EXPECT_TRUE(Near(math::Euler(0, yaw, 0) * math::Forward, math::Normalize(Vector3(o.x, 0, o.y))));
    }
}

struct ExtractCase {
    Vector3 euler;
    Vector3 expected;
};

TEST(EulerTest, ExtractionGivesAnglesIn0To360) {
    const ExtractCase cases[] = {
        {{10, 20, 30}, {10, 20, 30}},   {{-10, -90, 370}, {350, 270, 10}}, {{0, 720, 0}, {0, 0, 0}},
        {{0, -0.00001f, 0}, {0, 0, 0}},  // a hair below zero wraps to 0, never to 360
        {{45, 180, 0}, {45, 180, 0}},
    };
    for (const ExtractCase& c : cases) {
        SCOPED_TRACE(glm::to_string(c.euler));
        Vector3 got = math::EulerAngles(math::Euler(c.euler));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(got[i], 0.0f);
            // Strictly below 360. Adding 360 to a tiny negative angle isn't enough: 360 - 0.00001
            // rounds to exactly 360 as a float, so that result has to be brought to 0.
            EXPECT_LT(got[i], 360.0f);
        }
        EXPECT_TRUE(Near(got, c.expected, 1e-3f));
    }
}

TEST(EulerTest, ExtractionRoundTripsEveryRotationIncludingStraightUpAndDown) {
    for (float x : {-90.0f, -60.0f, 0.0f, 30.0f, 89.0f, 90.0f}) {
        for (float y : {-170.0f, 0.0f, 45.0f, 359.0f}) {
            for (float z : {-30.0f, 0.0f, 120.0f}) {
                Quaternion q = math::Euler(x, y, z);
                SCOPED_TRACE(glm::to_string(Vector3(x, y, z)));
                // Compares rotations, not angles: at a pitch of 90 or -90, yaw and roll turn about
                // the same axis, so many pairs of them give the same rotation and the original
                // pair can't be recovered.
                EXPECT_TRUE(SameRotation(math::Euler(math::EulerAngles(q)), q));
            }
        }
    }
}

// A direction to look along, and where the resulting rotation must send the forward and up axes.
struct LookCase {
    const char* name;
    Vector3 forward;
    Vector3 expectedForward;
    Vector3 expectedUp;
};

TEST(LookRotationTest, PointsForwardAlongTheDirectionAndKeepsUpUp) {
    // In the tilted case up leans back by the same 45 degrees as forward rises, so the two stay at
    // a right angle.
    const LookCase cases[] = {
        {"forward", math::Forward, math::Forward, math::Up},
        {"right", math::Right, math::Right, math::Up},
        {"back", math::Back, math::Back, math::Up},
        {"tilted", {0, 1, 1}, math::Normalize(Vector3(0, 1, 1)), math::Normalize(Vector3(0, 1, -1))},
        // Straight down or up: continuous with a forward that tilts from +z.
        {"down", math::Down, math::Down, math::Forward},
        {"up", math::Up, math::Up, math::Back},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        Quaternion q = math::LookRotation(c.forward);
        EXPECT_TRUE(Near(q * math::Forward, c.expectedForward));
        EXPECT_TRUE(Near(q * math::Up, c.expectedUp));
    }
}

TEST(LookRotationTest, ZeroOrNearZeroForwardGivesIdentity) {
    // Vectors this short hold no usable direction, and dividing by their length would blow up
    // rounding noise or give NaN.
    for (Vector3 f : {Vector3(0.0f), Vector3(1e-7f, 0, 0), Vector3(0, -1e-6f, 1e-6f)}) {
        SCOPED_TRACE(glm::to_string(f));
        EXPECT_TRUE(SameRotation(math::LookRotation(f), math::Identity));
    }
}

TEST(LookRotationTest, UpParallelToForwardStillLooksAlongForward) {
    for (Vector3 f : {math::Right, math::Forward, Vector3(0, 0, -2)}) {
        SCOPED_TRACE(glm::to_string(f));
        // Passing the direction as its own up leaves their cross product zero, so no right axis
        // can come from it; the result must then match the one for the world's up. The last vector
        // has length 2 to show that the input needn't be normalised.
        Quaternion q = math::LookRotation(f, f);
        EXPECT_TRUE(Near(q * math::Forward, math::Normalize(f)));
        EXPECT_TRUE(Near(q * math::Up, math::Up));
    }
}

// Shared by the two tests below; DeltaAngle has no t, so its rows hold 0 there.
struct AngleCase {
    float a, b, t, expected;
};

// The result is a plus a part of the shortest difference and isn't wrapped back into a range: from
// 350 to 10 the difference is 20, so halfway is 360, and from 0 to 270 the end is -90.
TEST(AngleTest, LerpAngleGoesTheShortWayRound) {
    const AngleCase cases[] = {
        {350, 10, 0.5f, 360},  // across 0, not back through 180
        {10, 350, 0.5f, 0},       {0, 90, 0.5f, 45},   {170, -170, 0.5f, 180},
        {-170, 170, 0.25f, -175}, {0, 270, 1.0f, -90}, {20, 40, 2.0f, 40},  // t is clamped
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " -> " << c.b << " at " << c.t);
        EXPECT_NEAR(math::LerpAngle(c.a, c.b, c.t), c.expected, 1e-3f);
    }
}

// The difference is brought into the half turn on either side of zero: 350 - 10 = 340 becomes -20,
// and -190 becomes 170. An exact half turn comes out as +180 whichever sign it went in with.
TEST(AngleTest, DeltaAngleIsTheShortestSignedDifference) {
    const AngleCase cases[] = {
        {0, 180, 0, 180}, {0, -180, 0, 180}, {10, 350, 0, -20},
        {350, 10, 0, 20}, {0, 540, 0, 180},  {0, -190, 0, 170},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " -> " << c.b);
        EXPECT_NEAR(math::DeltaAngle(c.a, c.b), c.expected, 1e-3f);
    }
}

TEST(AngleTest, SignedAngleIsPositiveForATurnToTheRight) {
    EXPECT_NEAR(math::SignedAngle(math::Forward, math::Right, math::Up), 90.0f, 1e-3f);
    EXPECT_NEAR(math::SignedAngle(math::Forward, math::Left, math::Up), -90.0f, 1e-3f);
}

TEST(RoundTest, HalvesGoToTheEvenNeighbour) {
    const std::pair<float, float> cases[] = {
        {0.5f, 0},   {1.5f, 2},  {2.5f, 2},  {3.5f, 4},    {-0.5f, 0}, {-1.5f, -2},
        {-2.5f, -2}, {2.49f, 2}, {2.51f, 3}, {-2.51f, -3}, {7.0f, 7},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(math::RoundToEven(value), expected);
        EXPECT_EQ(math::RoundToInt(value), static_cast<int>(expected));
    }
}

TEST(VectorTest, NormalisingANearZeroVectorGivesZero) {
    // Compared exactly: a vector this short must become zero itself, not a unit vector along x.
    EXPECT_EQ(math::Normalize(Vector3(1e-6f, 0, 0)), Vector3(0.0f));
    EXPECT_EQ(math::Normalize(engine::Vector2(0.0f)), engine::Vector2(0.0f));
    EXPECT_TRUE(Near(math::Normalize(Vector3(0, 3, 4)), Vector3(0, 0.6f, 0.8f)));
}

TEST(VectorTest, DotOfTwoVectorsIsTheVectorProductNotAQuaternionOne) {
    // Two vectors and the plain sum of their products; the fourth row gives 4 - 10 + 18 = 12.
    struct DotCase {
        Vector3 a;
        Vector3 b;
        float expected;
    };
    const DotCase cases[] = {
        {Vector3(0, 0, 1), Vector3(0, 0, 1), 1.0f},
        {Vector3(0, 0, 1), Vector3(1, 0, 0), 0.0f},
        {Vector3(0, 0, 1), Vector3(0, 0, -1), -1.0f},
        {Vector3(1, 2, 3), Vector3(4, -5, 6), 12.0f},
        // Turned into rotations these two would give a dot product near 1.
        {Vector3(0.1f, 0, 0), Vector3(0, 0.1f, 0), 0.0f},
    };
    for (const DotCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << "," << c.a.z);
        EXPECT_FLOAT_EQ(math::Dot(c.a, c.b), c.expected);
    }
    EXPECT_FLOAT_EQ(math::Dot(engine::Vector2(3, 4), engine::Vector2(-4, 3)), 0.0f);
    EXPECT_FLOAT_EQ(math::Dot(engine::Vector2(3, 4), engine::Vector2(3, 4)), 25.0f);
}

TEST(PerlinNoiseTest, IsHalfAtLatticePointsAndStaysIn0To1) {
    for (int x = -3; x <= 3; ++x) {
        // At whole coordinates gradient noise is 0 before it is moved into the range 0 to 1, which
        // puts it at 0.5.
        for (int y = -3; y <= 3; ++y) EXPECT_FLOAT_EQ(math::PerlinNoise(float(x), float(y)), 0.5f);
    }
    // Starts with the ends swapped so that the first sample replaces both. The uneven steps below
    // keep the samples from settling on whole coordinates, where the noise would be a flat 0.5.
    float lo = 1, hi = 0;
    for (float x = -5; x < 5; x += 0.137f) {
        for (float y = -5; y < 5; y += 0.173f) {
            float n = math::PerlinNoise(x, y);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
        }
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_LT(lo, 0.3f);  // it does vary
    EXPECT_GT(hi, 0.7f);
}

}  // namespace
