// The records shipped in content/ hold what the catalogue and the game expect of them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/content_catalogue.hpp"
#include "engine/assets/content_check.hpp"
#include "game/core/records/coin_data.hpp"
#include "game/core/records/environment_data.hpp"
#include "game/core/records/melee_action_data.hpp"
#include "game/core/records/mission_data.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/records/projectile_data.hpp"
#include "game/core/records/projectile_fire_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "support/game/content_fixture.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using testing_support::Must;

class ShippedContent : public testing_support::ContentTest {
  protected:
    // Turns the problems into plain strings, so that a failed comparison prints what is wrong and
    // not just how many problems there are.
    std::vector<std::string> Texts(const engine::ContentProblems& problems) {
        std::vector<std::string> texts;
        for (const engine::ContentProblem& p : problems.all()) texts.push_back(p.Text());
        return texts;
    }
};

// The check needs every type the content names, so it runs where the game is linked.
TEST_F(ShippedContent, TheShippedContentChecksClean) {
    engine::ContentCatalogue catalogue(engine::ContentDirectory());
    engine::ContentCheck check = engine::CheckContent(catalogue);
    // A catalogue that found nothing would also report no problems, so the check must first have
    // seen at least one asset.
    EXPECT_GT(check.assets, 0u);
    EXPECT_EQ(Texts(check.problems), std::vector<std::string>{});
}

TEST_F(ShippedContent, ThePlayerHasASkin) {
    auto loaded = Load<PawnData>("PlayerPawn");
    PawnData& player = Must(loaded.get());
    ASSERT_FALSE(player.skins.empty());
    // The list being filled is not enough: its first entry must also resolve, since that skin is
    // the last fallback when no gang matches.
    EXPECT_TRUE(player.skins.front());
    EXPECT_TRUE(player.physicsProfile);
}

TEST_F(ShippedContent, WeaponsCarryWhatTheyFightWith) {
    auto bat = Load<MeleeWeaponData>("Bat");
    ASSERT_TRUE(bat);
    // The bat needs at least one move for standing still, while the pistol below needs its
    // projectile, shot data and shot pattern to resolve.
    EXPECT_FALSE(Must(bat->combatCollection.get()).standingStill.empty());

    auto pistol = Load<RangedWeaponData>("Pistol");
    ASSERT_TRUE(pistol);
    EXPECT_TRUE(pistol->projectileData);
    EXPECT_TRUE(pistol->shotData);
    EXPECT_TRUE(pistol->shotPattern);
}

TEST_F(ShippedContent, ItemNamesAreTheirKeys) {
    for (const char* item : {"Runner", "Bat", "Pistol"})
        EXPECT_EQ(Must(Load<ItemRecord>(item).get()).key, item);
    for (const char* coin : {"Coins50", "Coins100", "Coins250"})
        EXPECT_EQ(Must(Load<CoinData>(coin).get()).key, coin);
    EXPECT_TRUE(Load<EnvironmentData>("City"));
}

TEST_F(ShippedContent, EveryMissionKeyHasARecord) {
    std::set<std::string> keys;
    for (const auto& location : loader().catalogue().All()) {
        if (location->kind != "Record") continue;
        // The catalogue is walked without knowing each record's type; an address that gives no
        // MissionData is skipped and adds no key.
        if (auto mission = Load<MissionData>(location->address)) keys.insert(mission->key);
    }
    // Equality works both ways: a missing mission fails, and so does a new one until its key is
    // added here. Two records sharing a key would go unnoticed, because a set holds each key once.
    EXPECT_EQ(keys, (std::set<std::string>{"headshots", "shielded", "ranged", "melee", "ziplines", "coins",
                                           "levels"}));
}

}  // namespace
}  // namespace game
