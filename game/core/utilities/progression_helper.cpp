/*
 * Tells whether a level falls on the end of a gap in a list of gaps, and where in the list it
 * stands. The public functions turn their input, a text, a span or a single gap, into a span and
 * pass it to Schedule, which does all the counting. Schedule is the one place to change the rules.
 */
#include "game/core/utilities/progression_helper.hpp"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace game::ProgressionHelper {

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool TryParseInt(std::string_view text, int& out) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // from_chars accepts no leading plus, so it is removed here. The check after it stops "+-5"
    // from being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number must fill the whole text, so "12a" fails, as does a number too large for int.
    return error == std::errc() && end == text.data() + text.size();
}

// Gaps come from remote texts, so the schedule is worked out in 64 bits (a sum of ints can
// pass the largest int; a 64-bit one would need four billion gaps) and what it hands back
// is clamped to int.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

GapInfo Info(bool now, std::int64_t size, std::int64_t inGap, std::int64_t ofGap, std::int64_t totalOfGap) {
    return {now, ClampToInt(size), ClampToInt(inGap), ClampToInt(ofGap), ClampToInt(totalOfGap)};
}

GapInfo Schedule(int level, std::span<const int> gaps, bool zeroLevelCanBeGap, bool repeatLast,
                 bool decreaseFirstGap) {
    const auto n = static_cast<std::int64_t>(gaps.size());
    std::int64_t sum = 0;
    for (int g : gaps) sum += g;
    // Also stops an empty list, before the last gap is read and before the modulo by sum.
    if ((level <= 0 && !zeroLevelCanBeGap) || sum <= 0) return {false, n > 0 ? gaps[0] : 0, 0, 0, 0};
    std::int64_t at = level;
    // Without repeatLast the whole list starts over: with gaps 3 and 5, level 10 counts as level
    // 2.
    if (!repeatLast) at %= sum;

    auto gap = [&](std::int64_t i) -> std::int64_t { return gaps[static_cast<std::size_t>(i)]; };
    const std::int64_t last = gap(n - 1);
    if (at < sum) {
        std::int64_t start = 0;
        for (std::int64_t i = 0; i < n; ++i) {
            // With decreaseFirstGap, gaps 3 and 5 end at levels 2 and 7, so a first gap of 3
            // covers levels 0 to 2.
            std::int64_t end = start + gap(i) - (i == 0 && decreaseFirstGap ? 1 : 0);
            if (at < end) return Info(false, gap(i), std::max<std::int64_t>(at - start, 0), i, i);
            // On the end of a gap, the size reported is already that of the next gap, or the last
            // one again if none follows.
            if (at == end) return Info(true, gap(std::min(i + 1, n - 1)), 0, i, i + 1);
            start = end;
        }
        return Info(false, last, 0, n - 1, n - 1);
    }
    std::int64_t r = at - sum;
    // Avoids the modulo and division by zero below.
    if (last == 0) return Info(false, 0, r, n - 1, n);
    // Past the list, the last gap repeats. With gaps 3 and 5, level 12 leaves r = 4, and 5 % 5 is
    // 0, so it is a hit.
    return Info((r + 1) % last == 0, last, r % last, n - 1, n + r / last);
}
}  // namespace

std::vector<int> ParseGaps(std::string_view text) {
    std::vector<int> gaps;
    while (true) {
        std::size_t split = text.find(';');
        int value = 0;
        // Pieces that aren't numbers are dropped and later ones move up: "3;x;5" gives 3 and 5.
        if (TryParseInt(text.substr(0, split), value)) gaps.push_back(value);
        if (split == std::string_view::npos) break;
        text.remove_prefix(split + 1);
    }
    return gaps;
}

bool IsNowByGap(int level, int gap, bool zeroLevelCanBeGap) {
    if (zeroLevelCanBeGap) {
        // The leading 1 is shortened to 0, which makes level 0 a hit. A gap of 3 then hits 0, 3
        // and 6, while the branch below hits 2, 5 and 8.
        const int gaps[] = {1, gap};
        return Schedule(level, gaps, true, true, true).isNow;
    }
    const int gaps[] = {gap};
    return Schedule(level, gaps, false, true, true).isNow;
}

bool IsNowByGapLastElement(int level, std::string_view gaps, bool zeroLevelCanBeGap) {
    std::vector<int> parsed = ParseGaps(gaps);
    if (parsed.empty()) return false;
    return IsNowByGap(level, parsed.back(), zeroLevelCanBeGap);
}

bool IsNowByGap(int level, std::string_view gaps, bool zeroLevelCanBeGap, bool repeatLast) {
    // The parsed vector is a temporary that lives until this statement ends, long enough for
    // Schedule to read its span.
    return Schedule(level, ParseGaps(gaps), zeroLevelCanBeGap, repeatLast, true).isNow;
}

bool IsNowByGap(int level, std::span<const int> gaps, bool zeroLevelCanBeGap, bool repeatLast,
                bool decreaseFirstGap) {
    return Schedule(level, gaps, zeroLevelCanBeGap, repeatLast, decreaseFirstGap).isNow;
}

GapInfo GetGapInfo(int level, std::string_view gaps, bool repeatLast, bool decreaseFirstGap) {
    return Schedule(level, ParseGaps(gaps), true, repeatLast, decreaseFirstGap);
}

GapInfo GetGapInfo(int level, std::span<const int> gaps, bool repeatLast, bool decreaseFirstGap) {
    return Schedule(level, gaps, true, repeatLast, decreaseFirstGap);
}

}  // namespace game::ProgressionHelper
