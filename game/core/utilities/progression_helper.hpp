#pragma once
// Periodic events on level numbers from a list of gaps: with gaps 3, 5, 10 the events fall
// on levels 2, 7 and 17 (the ends of the gaps counted from level 1), then every 10 levels.
// Gap lists come as int lists or as ";"-separated texts, as remote configuration writes them.
#include <span>
#include <string_view>
#include <vector>

namespace game::ProgressionHelper {

struct GapInfo {
    bool isNow = false;       // the level is an event level
    int gapSize = 0;          // the gap the level lies in (the next one on an event level)
    int indexInGap = 0;       // how far into its gap the level lies
    int indexOfGap = 0;       // which list entry the level falls in
    int totalIndexOfGap = 0;  // how many gaps lie before it, repeats of the last gap counted

    constexpr GapInfo() = default;
    constexpr GapInfo(bool now, int size) : isNow(now), gapSize(size) {}
    constexpr GapInfo(bool now, int size, int inGap, int ofGap, int totalOfGap)
        : isNow(now), gapSize(size), indexInGap(inGap), indexOfGap(ofGap), totalIndexOfGap(totalOfGap) {}
    bool operator==(const GapInfo&) const = default;
};

// The pieces between ";" that read as decimal integers (blanks and a sign allowed), in order.
std::vector<int> ParseGaps(std::string_view text);

// One gap repeated: [gap], or [1, gap] when level 0 may be an event.
bool IsNowByGap(int level, int gap, bool zeroLevelCanBeGap = false);
// The last number of the text as the single gap; false when the text holds no number.
bool IsNowByGapLastElement(int level, std::string_view gaps, bool zeroLevelCanBeGap = false);
bool IsNowByGap(int level, std::string_view gaps, bool zeroLevelCanBeGap = false, bool repeatLast = true);
bool IsNowByGap(int level, std::span<const int> gaps, bool zeroLevelCanBeGap = false, bool repeatLast = true,
                bool decreaseFirstGap = true);

// The whole schedule answer, level 0 allowed as an event.
GapInfo GetGapInfo(int level, std::string_view gaps, bool repeatLast = true, bool decreaseFirstGap = true);
GapInfo GetGapInfo(int level, std::span<const int> gaps, bool repeatLast = true,
                   bool decreaseFirstGap = true);

}  // namespace game::ProgressionHelper
