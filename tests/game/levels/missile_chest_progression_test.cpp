// The missile-chest prizes: the best prize from the remote list and the saved progress
// through it, the chance rows, and the coin prizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/records/coin_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/levels/chests/missile_chest_progression.hpp"
#include "support/game/content_fixture.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using nlohmann::json;
using testing_support::Must;

class MissileChestPrizes : public testing_support::ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        AddRecord("GearA", "RangedWeaponData", {{"key", "GearA"}});
        AddRecord("GearB", "MeleeWeaponData", {{"key", "GearB"}});
        AddTemplate("GameAssets",
                    {{"components",
                      {{{"type", "AssetManager"}, {"fields", {{"allGearData", {"GearA", "GearB"}}}}}}}});
        assetsRoot_ = Load<engine::SceneObject>("GameAssets");
        Must(Must(engine::Instantiate(assetsRoot_.get())).GetComponent<AssetManager>()).Initialize();
    }

    MissileChestProgression& Progression(const json& remote, int completedChestGames,
                                         const std::vector<std::string>& unlocked = {}) {
        SetRemoteValues(remote);
        Save::gameData().completedChestGames = completedChestGames;
        for (const std::string& key : unlocked) Save::itemData().UnlockGear(key);
        progression_ = Create("Chest")->AddComponent<MissileChestProgression>();
        progression_->GetBestPrizeFromRemotes();
        return *progression_;
    }
    static const IItem* Gear(const std::string& key) { return AssetManager::I->AllGear().Find(key); }
    static int Coins(const IItem* item) {
        const auto* coin = dynamic_cast<const CoinData*>(item);
        return coin ? coin->amount : -1;
    }

    std::shared_ptr<engine::SceneObject> assetsRoot_;
    MissileChestProgression* progression_ = nullptr;
};

TEST_F(MissileChestPrizes, TheBestPrizeFollowsTheSavedPositionAndWhatIsStillLocked) {
    const std::string list = "500;GearA;GearB";
    struct Case {
        std::string name;
        std::string bestRewards;
        int completed;
        std::vector<std::string> unlocked;
        std::string gear;  // the expected gear, or empty for coins
        int coins;
    };
    const std::vector<Case> cases = {
        {"defaults name no gear", "WeaponName;SkinName", 0, {}, "", 250},
        {"position 0 is the coin entry", list, 0, {}, "", 500},
        {"an unlocked entry is passed over", list, 1, {"GearA"}, "GearB", 0},
        {"past the end: the first locked gear", list, 5, {}, "GearA", 0},
        {"past the end, all gear unlocked: a coin entry", list, 5, {"GearA", "GearB"}, "", 500},
        {"a key of nothing keeps its place and is skipped", "Nothing;GearB", 0, {}, "GearB", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Save::itemData().Reset();
        const IItem* best =
            Progression({{"chestGameBestRewards", c.bestRewards}}, c.completed, c.unlocked).BestPrize;
        if (c.gear.empty()) {
            EXPECT_EQ(Coins(best), c.coins);
        } else {
            EXPECT_EQ(best, Gear(c.gear));
        }
    }
}

TEST_F(MissileChestPrizes, WinningTheBestPrizeUnlocksItAndMovesTheProgressPastIt) {
    MissileChestProgression& progression =
        Progression({{"chestGameBestRewards", "500;GearA;GearB"}}, 1, {"GearA"});
    ASSERT_EQ(progression.BestPrize, Gear("GearB"));
    progression.UnlockBestPrize(progression.BestPrize);
    EXPECT_TRUE(Save::itemData().IsGearUnlocked("GearB"));
    EXPECT_EQ(Save::gameData().completedChestGames, 3);
    // Declining afterwards still counts one more game.
    progression.SkipPrize();
    EXPECT_EQ(Save::gameData().completedChestGames, 4);
    // A prize outside the list moves the progress by one.
    progression.UnlockBestPrize(progression.GetCoinPrize(10));
    EXPECT_EQ(Save::gameData().completedChestGames, 5);
}

TEST_F(MissileChestPrizes, TheBestPrizeIsDrawnAtMostOncePerGame) {
    MissileChestProgression& progression =
        Progression({{"chestGameBestRewards", "GearA"}, {"chestGameCoinRewards", "7"}}, 0);
    bool isBest = false;
    // From the third row on the last rocket of a row always draws the best prize.
    EXPECT_EQ(progression.GetRandomPrize(2, 0, isBest), Gear("GearA"));
    EXPECT_TRUE(isBest);
    for (int shot = 0; shot < 3; ++shot) {
        const IItem* prize = progression.GetRandomPrize(2, 0, isBest);
        EXPECT_FALSE(isBest);
        EXPECT_EQ(Coins(prize), 7);
    }
}

TEST_F(MissileChestPrizes, TheChanceOfARowDecidesBetweenBestPrizeAndCoins) {
    struct Case {
        std::string name;
        int row;
        float firstChance;
        float secondChance;
        bool best;
    };
    const std::vector<Case> cases = {
        {"row 0 with chance 1", 0, 1.0f, 0.0f, true},
        {"row 0 with chance below every draw", 0, -1.0f, 1.0f, false},
        {"row 1 reads the second chance", 1, -1.0f, 1.0f, true},
        {"row 1 with chance below every draw", 1, 1.0f, -1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissileChestProgression& progression = Progression({{"chestGameBestRewards", "GearA"},
                                                            {"chestRewardChanceFirstTry", c.firstChance},
                                                            {"chestRewardChanceSecondTry", c.secondChance}},
                                                           0);
        bool isBest = false;
        progression.GetRandomPrize(c.row, 2, isBest);
        EXPECT_EQ(isBest, c.best);
    }
}

TEST_F(MissileChestPrizes, CoinAmountsFallBackAndNeverGoNegative) {
    MissileChestProgression& unparsable = Progression({{"chestGameCoinRewards", "a;;b"}}, 0);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Couldn't parse chestGameCoinRewards"));
    EXPECT_EQ(unparsable.basicCoinPrizes, std::vector<int>{20});

    engine::Log::Clear();
    MissileChestProgression& negative = Progression({{"chestGameBestRewards", "-300"}}, 0);
    EXPECT_EQ(Coins(negative.BestPrize), 0);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace game
