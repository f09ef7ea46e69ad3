#pragma once
// The wall clock: UTC and local date-times and the local offset from UTC. Tests freeze
// the clock and fix the offset; otherwise both come from the operating system.
#include <cstdint>
#include <optional>

namespace engine::platform {

enum class DateTimeKind { Utc, Local };

// A point in calendar time: 100 ns ticks since 0001-01-01 00:00 in its kind's time.
struct DateTime {
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_DAY = TICKS_PER_SECOND * 86'400;
    // Ticks of 1970-01-01 00:00.
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 719'162 * TICKS_PER_DAY;

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Utc;

    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // The saved binary form: a local time is stored as its UTC ticks with the top bit set
    // (a negative tick count first wrapped into the low 62 bits), a UTC time with bit 62
    // set. FromBinary reads either back, a local one in the current local time.
    std::int64_t ToBinary() const;
    static DateTime FromBinary(std::int64_t data);

    // Seconds from `earlier` to this time, both taken as UTC.
    double SecondsSince(const DateTime& earlier) const;

    bool operator==(const DateTime&) const = default;
};

class Clock {
  public:
    static DateTime UtcNow();
    static DateTime Now();
    // The local offset from UTC, in seconds, at the given UTC time (the current one by default).
    static std::int64_t UtcOffsetSeconds();
    static std::int64_t UtcOffsetSeconds(const DateTime& utc);

    // Tests: a frozen UTC time, and a fixed offset in place of the system's time zone.
    static void SetUtcNow(std::optional<DateTime> utc);
    static void SetUtcOffsetSeconds(std::optional<std::int64_t> offset);
    static void Reset();
};

}  // namespace engine::platform
