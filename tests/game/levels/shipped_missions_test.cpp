// The shipped mission tuning: every tier keeps drawing missions that exist, with a goal for
// the tier and a progress record, and the rewards are skins of the content.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/assets/content_catalogue.hpp"
#include "engine/core/log.hpp"
#include "game/core/records/mission_data.hpp"
#include "game/core/records/pawn_skin_data.hpp"
#include "game/core/save/save.hpp"
#include "game/levels/generation/level_content_check.hpp"
#include "game/levels/missions/mission_manager.hpp"
#include "support/game/content_fixture.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using nlohmann::json;
using testing_support::Must;

class ShippedMissions : public testing_support::ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        std::ifstream in(engine::ContentDirectory() / SHIPPED_TUNING_FILE);
        std::stringstream text;
        text << in.rdbuf();
        SetRemoteValues(json::parse(text.str()));
    }

    template <class T>
    std::set<std::string> RecordKeys() {
        std::set<std::string> keys;
        for (const auto& location : loader().catalogue().All()) {
            if (location->kind != "Record") continue;
            if (auto record = Load<T>(location->address)) keys.insert(record->key);
        }
        return keys;
    }
};

TEST_F(ShippedMissions, EveryTierKeepsDrawingMissionsThatCanBeCompleted) {
    const std::set<std::string> records = RecordKeys<MissionData>();
    auto& missions = Must(Create("Missions")->AddComponent<MissionManager>());
    missions.Initialize();
    ASSERT_TRUE(missions.missions && missions.missionTiers && missions.missionRewards);
    ASSERT_EQ(missions.missionTiers->size(), 3u);
    for (const Mission& mission : *missions.missions) {
        EXPECT_TRUE(records.contains(mission.k)) << mission.k;
        EXPECT_EQ(mission.g.size(), 3u) << mission.k;
        EXPECT_NE(mission.o.find("[X]"), std::string::npos) << mission.k;
    }

    // Round every pool twice: each draw finds its mission and each goal is there.
    for (int round = 0; round < 8; ++round) {
        ASSERT_EQ(Save::gameData().activeMissions.size(), 3u) << round;
        const std::vector<ActiveMission> drawn = Save::gameData().activeMissions;
        for (const ActiveMission& active : drawn) {
            missions.ConfirmMission(active.key, active.tier);
            missions.ReplaceMission(active.key);
        }
    }
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0u);

    const std::set<std::string> skins = RecordKeys<PawnSkinData>();
    for (const MissionReward& reward : *missions.missionRewards)
        EXPECT_TRUE(skins.contains(reward.r)) << reward.r;
}

}  // namespace
}  // namespace game
