/*
 * Checks how a mission record counts progress and how it exchanges that progress with the save.
 * Counting changes the record alone; LoadProgress() and SaveProgress() are the two points where it
 * meets the save entry with the same key. A test that wants to see what really reached the file
 * drops the static save records and loads them again.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/core/records/mission_data.hpp"
#include "game/core/save/save.hpp"
#include "support/game/services_fixture.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using testing_support::Must;

struct AdvanceCase {
    const char* name;
    int progress;
    int total;
    std::optional<int> amount;  // none: the call without an amount
    int expectedProgress;
    int expectedTotal;
};

class MissionAdvance : public ::testing::TestWithParam<AdvanceCase> {};

// A loss lowers the total only by what progress could really give up: with progress 3, total 10
// and amount -5, progress stops at 0 and the total drops by 3 to 7, not by 5. At the other end the
// total stops at the largest int, 2147483647, instead of wrapping.
TEST_P(MissionAdvance, ClampsAtZero) {
    const AdvanceCase& c = GetParam();
    MissionData mission;
    mission.progress = c.progress;
    mission.totalProgress = c.total;
    if (c.amount) {
        mission.AdvanceProgress(*c.amount);
    } else {
        mission.AdvanceProgress();
    }
    EXPECT_EQ(mission.progress, c.expectedProgress);
    EXPECT_EQ(mission.totalProgress, c.expectedTotal);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, MissionAdvance,
    ::testing::Values(AdvanceCase{"NoAmountCountsOne", 3, 10, std::nullopt, 4, 11},
                      AdvanceCase{"ZeroChangesNothing", 3, 10, 0, 3, 10}, AdvanceCase{"Two", 3, 10, 2, 5, 12},
                      AdvanceCase{"LossBeyondProgress", 3, 10, -5, 0, 7},
                      AdvanceCase{"LossWithin", 3, 10, -2, 1, 8},
                      AdvanceCase{"NoWrapAtTheTop", 5, 2147483000, 1000, 1005, 2147483647}),
    [](const auto& param) { return std::string(param.param.name); });

class MissionProgress : public testing_support::ServicesTest {};

TEST_F(MissionProgress, LoadingAnUnknownKeyAddsOneSavedEntry) {
    MissionData mission;
    mission.key = "ziplines";
    mission.progress = 4;
    mission.totalProgress = 9;
    // The save has no entry for this key, so the counts 4 and 9 give way to zeros and a new entry
    // is written to the file without a separate save call.
    mission.LoadProgress();
    EXPECT_EQ(mission.progress, 0);
    EXPECT_EQ(mission.totalProgress, 0);

    nlohmann::ordered_json saved = ReadDataJson("SaveData.json");
    ASSERT_EQ(saved["missions"].size(), 1u);
    EXPECT_EQ(saved["missions"][0]["key"], "ziplines");

    mission.LoadProgress();
    EXPECT_EQ(ReadDataJson("SaveData.json")["missions"].size(), 1u);
}

TEST_F(MissionProgress, SavedProgressComesBackAfterTheRecordsAreReloaded) {
    MissionData mission;
    mission.key = "headshots";
    mission.LoadProgress();
    mission.AdvanceProgress(3);
    mission.SaveProgress();
    mission.AdvanceProgress(5);  // not saved: dropped by the reload

    // Dropping the static records forces the next Load() to read the file. Without it the check
    // could pass on values still held in memory.
    Save::ResetStatics();
    Save::gameData().Load();
    MissionData reloaded;
    reloaded.key = "headshots";
    reloaded.LoadProgress();
    EXPECT_EQ(reloaded.progress, 3);
    EXPECT_EQ(reloaded.totalProgress, 3);
    EXPECT_EQ(Must(Save::gameData().GetMissionSaveData("headshots")).progress, 3);

    // The reset touches the record alone; the save's entry keeps its 3 until SaveProgress() is
    // called.
    reloaded.ResetProgress();
    EXPECT_EQ(reloaded.progress, 0);
    EXPECT_EQ(Must(Save::gameData().GetMissionSaveData("headshots")).progress, 3);
}

}  // namespace
}  // namespace game
