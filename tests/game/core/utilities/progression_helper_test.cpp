/*
 * Works out on which levels an event falls when the distances between events come from a list of
 * gaps. Levels count from 0, and by default the first gap is shortened by one, so a first gap of 3
 * puts the first event on level 2. Once the list is used up, either its last gap or the whole list
 * repeats. The lists come as vectors or as text separated by semicolons.
 */
#include "game/core/utilities/progression_helper.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace PH = game::ProgressionHelper;
using PH::GapInfo;

// Asks for each level from 0 to upTo inclusive, so a schedule can be compared as one list.
std::vector<int> EventLevels(const std::vector<int>& gaps, bool repeatLast, bool decreaseFirstGap,
                             int upTo = 50) {
    std::vector<int> levels;
    for (int level = 0; level <= upTo; ++level) {
        if (PH::IsNowByGap(level, gaps, false, repeatLast, decreaseFirstGap)) levels.push_back(level);
    }
    return levels;
}

TEST(GapSchedule, EventLevels) {
    const std::vector<int> gaps{3, 5, 10};
    EXPECT_EQ(EventLevels(gaps, true, true), (std::vector<int>{2, 7, 17, 27, 37, 47}));
    EXPECT_EQ(EventLevels(gaps, true, false), (std::vector<int>{3, 8, 27, 37, 47}));
    // After 17 the list starts over with its full first gap: 17 + 3 = 20, then 25, 35 and 38.
    EXPECT_EQ(EventLevels(gaps, false, true, 40), (std::vector<int>{2, 7, 17, 20, 25, 35, 38}));
}

TEST(GapSchedule, GapInfoAtLevels) {
    const std::pair<int, GapInfo> cases[] = {
        {3, {false, 5, 1, 1, 1}},   {2, {true, 5, 0, 0, 1}},   {27, {true, 10, 9, 2, 3}},
        {28, {false, 10, 0, 2, 4}}, {17, {true, 10, 0, 2, 3}}, {0, {false, 3, 0, 0, 0}},
    };
    for (const auto& [level, expected] : cases) EXPECT_EQ(PH::GetGapInfo(level, "3;5;10"), expected) << level;
}

TEST(GapSchedule, SingleGap) {
    for (int level : {4, 9, 14}) EXPECT_TRUE(PH::IsNowByGap(level, 5)) << level;
    for (int level : {0, 1, 5, 10}) EXPECT_FALSE(PH::IsNowByGap(level, 5)) << level;
    // With the third argument true, the multiples of the gap count, including level 0.
    for (int level : {0, 5, 10}) EXPECT_TRUE(PH::IsNowByGap(level, 5, true)) << level;
    EXPECT_FALSE(PH::IsNowByGap(4, 5, true));
}

TEST(GapSchedule, DegenerateLists) {
    EXPECT_EQ(PH::GetGapInfo(5, std::vector<int>{}), GapInfo(false, 0));
    EXPECT_EQ(PH::GetGapInfo(5, std::vector<int>{0, 0}), GapInfo(false, 0));
    // A last gap of 0 repeats nothing, and never divides by zero.
    EXPECT_EQ(PH::GetGapInfo(9, std::vector<int>{3, 0}), GapInfo(false, 0, 6, 1, 2));
    EXPECT_FALSE(PH::IsNowByGapLastElement(4, "x;;"));
    // The unreadable piece is skipped and the last gap, 5, is used alone, which puts its first
    // event on level 4.
    EXPECT_TRUE(PH::IsNowByGapLastElement(4, "2;x;5"));
}

TEST(GapSchedule, ParseGaps) {
    EXPECT_EQ(PH::ParseGaps("4;x; 6;;"), (std::vector<int>{4, 6}));
    // Spaces and a sign are accepted, but a piece must be a whole int from end to end: 1.5, 7x and
    // a number too large for int are dropped.
    EXPECT_EQ(PH::ParseGaps(" -2 ;+3;1.5;99999999999;7x"), (std::vector<int>{-2, 3}));
    EXPECT_TRUE(PH::ParseGaps("").empty());
}

}  // namespace
