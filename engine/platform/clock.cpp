/*
 * Gives the time in 100 ns ticks and converts it between UTC and local time. Now() builds on
 * UtcNow(), and conversions take their offset from UtcOffsetSeconds(), so a frozen time or fixed
 * offset in the shared ClockState reaches them all. Reset, registered with StaticResets, drops
 * both overrides.
 */
#include "engine/platform/clock.hpp"

#include <chrono>
#include <ctime>

#include "engine/core/static_resets.hpp"

namespace engine::platform {

namespace {
constexpr std::uint64_t LOCAL_FLAG = 0x8000000000000000ULL;
constexpr std::uint64_t UTC_FLAG = 0x4000000000000000ULL;
constexpr std::int64_t TICKS_MASK = 0x3FFFFFFFFFFFFFFFLL;
constexpr std::int64_t TICKS_CEILING = 0x4000000000000000LL;

struct ClockState {
    std::optional<DateTime> frozenUtc;
    std::optional<std::int64_t> fixedOffset;
};
ClockState& CurrentClockState() {
    static ClockState state;
    return state;
}

[[maybe_unused]] const bool CLOCK_RESET_REGISTERED = StaticResets::Add("Clock", &Clock::Reset);

// Rounds down where C++ division rounds towards zero: FloorDiv(-5, 10) is -1, not 0. Without it,
// half a second before 1970 would fall into second 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
}  // namespace

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    // The offset in force at this local time: first guessed from the offset at the same
    // ticks read as UTC, then taken at the UTC time that guess gives.
    std::int64_t guess = Clock::UtcOffsetSeconds(DateTime{ticks, DateTimeKind::Utc});
    // Say the offset goes from -5 h to -4 h at 07:00 UTC. For 03:30 local the guess is -5 h, which
    // leads to 08:30 UTC; there the offset is -4 h, so the result is 07:30 UTC.
    std::int64_t offset =
        Clock::UtcOffsetSeconds(DateTime{ticks - guess * TICKS_PER_SECOND, DateTimeKind::Utc});
    return DateTime{ticks - offset * TICKS_PER_SECOND, DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    return DateTime{ticks + Clock::UtcOffsetSeconds(*this) * TICKS_PER_SECOND, DateTimeKind::Local};
}

std::int64_t DateTime::ToBinary() const {
    if (kind == DateTimeKind::Utc)
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | UTC_FLAG);
    std::int64_t utc = ToUniversalTime().ticks;
    // A negative count has its high bits set and would spoil the flags. Two hours before year 1 is
    // stored as the ceiling less 72,000,000,000 ticks, within the one-day margin that FromBinary
    // unwraps.
    if (utc < 0) utc += TICKS_CEILING;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | LOCAL_FLAG);
}

DateTime DateTime::FromBinary(std::int64_t data) {
    std::int64_t ticks = data & TICKS_MASK;
    if (static_cast<std::uint64_t>(data) & LOCAL_FLAG) {
        // Undo the wrap of a UTC time that fell before year 1.
        if (ticks > TICKS_CEILING - TICKS_PER_DAY) ticks -= TICKS_CEILING;
        return DateTime{ticks, DateTimeKind::Utc}.ToLocalTime();
    }
    // With neither flag set, the ticks are taken as local time unchanged.
    bool utc = static_cast<std::uint64_t>(data) & UTC_FLAG;
    return DateTime{ticks, utc ? DateTimeKind::Utc : DateTimeKind::Local};
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    // Subtracting as integers first keeps small differences exact, which doubles of this size
    // would lose.
    return static_cast<double>(ToUniversalTime().ticks - earlier.ToUniversalTime().ticks) /
           static_cast<double>(TICKS_PER_SECOND);
}

DateTime Clock::UtcNow() {
    if (CurrentClockState().frozenUtc) return *CurrentClockState().frozenUtc;
    auto since = std::chrono::system_clock::now().time_since_epoch();
    std::int64_t hundredNs = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime{DateTime::UNIX_EPOCH_TICKS + hundredNs, DateTimeKind::Utc};
}

DateTime Clock::Now() {
    return UtcNow().ToLocalTime();
}

std::int64_t Clock::UtcOffsetSeconds() {
    return UtcOffsetSeconds(UtcNow());
}

std::int64_t Clock::UtcOffsetSeconds(const DateTime& utc) {
    if (CurrentClockState().fixedOffset) return *CurrentClockState().fixedOffset;
    // A UTC argument comes back from ToUniversalTime at once, so the two functions don't call each
    // other endlessly.
    std::time_t t = static_cast<std::time_t>(
        FloorDiv(utc.ToUniversalTime().ticks - DateTime::UNIX_EPOCH_TICKS, DateTime::TICKS_PER_SECOND));
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

void Clock::SetUtcNow(std::optional<DateTime> utc) {
    // Converted with the offset in force now; changing the offset later does not move the frozen
    // instant.
    if (utc) utc = utc->ToUniversalTime();
    CurrentClockState().frozenUtc = utc;
}
void Clock::SetUtcOffsetSeconds(std::optional<std::int64_t> offset) {
    CurrentClockState().fixedOffset = offset;
}
void Clock::Reset() {
    CurrentClockState() = ClockState{};
}

}  // namespace engine::platform
