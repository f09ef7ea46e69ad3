/*
 * Sets the clock's UTC time and zone offset by hand and checks how local and universal times
 * convert, subtract and survive being saved as one 64-bit number. The offset is shared static
 * state, so a conversion uses whichever offset was set last.
 */
#include "engine/platform/clock.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/engine_fixture.hpp"

namespace {

using engine::platform::Clock;
using engine::platform::DateTime;
using engine::platform::DateTimeKind;

constexpr std::int64_t HOUR = 3600;
// 2024-01-01 00:00 UTC.
constexpr std::int64_t NEW_YEAR_2024 = 638'396'640'000'000'000;

using ClockTest = testing_support::EngineTest;

TEST_F(ClockTest, LocalTimeFollowsTheOffset) {
    Clock::SetUtcNow(DateTime{NEW_YEAR_2024, DateTimeKind::Utc});
    Clock::SetUtcOffsetSeconds(-5 * HOUR);
    EXPECT_EQ(Clock::UtcOffsetSeconds(), -5 * HOUR);
    EXPECT_EQ(Clock::Now(),
              (DateTime{NEW_YEAR_2024 - 5 * HOUR * DateTime::TICKS_PER_SECOND, DateTimeKind::Local}));
    EXPECT_EQ(Clock::Now().ToUniversalTime(), Clock::UtcNow());
    // Elapsed time is the same whichever kinds are compared.
    DateTime later{NEW_YEAR_2024 + 90 * DateTime::TICKS_PER_SECOND, DateTimeKind::Utc};
    // Now() reads 19:00 the evening before, so subtracting raw ticks would give 18,090 seconds;
    // both sides have to be brought to UTC to get 90.
    EXPECT_DOUBLE_EQ(later.SecondsSince(Clock::Now()), 90.0);
}

TEST_F(ClockTest, SystemClockIsNearTheRealTime) {
    DateTime now = Clock::UtcNow();
    auto unixSeconds = (now.ticks - DateTime::UNIX_EPOCH_TICKS) / DateTime::TICKS_PER_SECOND;
    // Whole seconds are compared and the two clocks are read one after the other, so a second may
    // turn over between them; the tolerance of 2 covers that.
    EXPECT_NEAR(static_cast<double>(unixSeconds), static_cast<double>(std::time(nullptr)), 2.0);
}

TEST_F(ClockTest, LocalBinaryFormIsUtcTicksWithTheTopBit) {
    Clock::SetUtcOffsetSeconds(2 * HOUR);
    DateTime local{NEW_YEAR_2024 + 2 * HOUR * DateTime::TICKS_PER_SECOND, DateTimeKind::Local};
    // Local time 02:00 at offset +2 h is 00:00 UTC, and setting the top bit subtracts 2^63:
    // 638,396,640,000,000,000 - 9,223,372,036,854,775,808.
    EXPECT_EQ(local.ToBinary(), -8'584'975'396'854'775'808LL);
}

TEST_F(ClockTest, BinaryFormRoundTrips) {
    const std::vector<std::int64_t> offsets = {0, 2 * HOUR, -7 * HOUR, 14 * HOUR};
    const std::vector<DateTime> times = {
        {NEW_YEAR_2024, DateTimeKind::Local},
        {NEW_YEAR_2024 + 123'456'789, DateTimeKind::Utc},
        // Just after year 1 begins: with a positive offset its UTC ticks are negative and wrap.
        {30 * 60 * DateTime::TICKS_PER_SECOND, DateTimeKind::Local},
    };
    for (std::int64_t offset : offsets) {
        Clock::SetUtcOffsetSeconds(offset);
        for (const DateTime& t : times) {
            // At +2 h the 00:30 entry of year 1 becomes minus 90 minutes in UTC.
            EXPECT_EQ(DateTime::FromBinary(t.ToBinary()), t) << "offset " << offset << " ticks " << t.ticks;
        }
    }
}

TEST_F(ClockTest, LocalBinaryFormReadsBackInTheCurrentZone) {
    Clock::SetUtcOffsetSeconds(1 * HOUR);
    std::int64_t saved =
        DateTime{NEW_YEAR_2024 + HOUR * DateTime::TICKS_PER_SECOND, DateTimeKind::Local}.ToBinary();
    Clock::SetUtcOffsetSeconds(3 * HOUR);
    DateTime read = DateTime::FromBinary(saved);
    EXPECT_EQ(read.kind, DateTimeKind::Local);
    // Saved as 01:00 at +1 h, which is 00:00 UTC, and read at +3 h as 03:00: the instant is kept,
    // not the wall time.
    EXPECT_EQ(read.ticks, NEW_YEAR_2024 + 3 * HOUR * DateTime::TICKS_PER_SECOND);
}

}  // namespace
