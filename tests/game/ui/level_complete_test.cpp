/*
 * Checks how the level-complete screen turns a finished level into experience, ranks and rewards.
 * Counts from the player and the manager become statistic amounts, the cards turn these into
 * experience, the saved total raises the rank, and the rank passed pays coins, a gear or a mystery
 * box. Some tests play the whole sequence frame by frame, others call a single step directly. The
 * save and the remote values are shared static state, so a test sets them before the step that
 * reads them.
 */
#include "game/ui/screens/level_complete_screen.hpp"

#include <map>
#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/save/save.hpp"
#include "game/ui/screens/reward_screen.hpp"
#include "game/ui/screens/stats_ui.hpp"
#include "screens_fixture.hpp"

namespace {

using game::GameScreenType;
using game::LevelCompleteScreen;
using game::Save;
using testing_support::Must;

class LevelCompleteTest : public screens_test::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        screen_ = AddScreen<LevelCompleteScreen>(GameScreenType::LevelComplete, "LevelComplete");
        // Makes a text object under the screen, so it has to be called after screen_ is set.
        auto text = [this](const char* name) {
            return Create(name, screen_->transform())->AddComponent<engine::Text>();
        };
        screen_->ring.rankText = text("Rank");
        screen_->ring.experienceText = text("Experience");
        screen_->ring.text = text("Coins");
        screen_->ring.icon = Create("Icon", screen_->transform())->AddComponent<engine::Image>();
        engine::SceneObject* button = Create("Continue", screen_->transform());
        screen_->victory.continueButtonCanvasGroup = button->AddComponent<engine::CanvasGroup>();
        button->SetActive(false);
        // One card on a conveyor of two slots: the second statistic waits for the card.
        engine::SceneObject* card = Create("Card", screen_->transform());
        auto* stats = card->AddComponent<game::StatsUI>();
        stats->rect = card->AddComponent<engine::RectTransform>();
        screen_->statsObjects.emplace_back(stats);
        for (const char* slot : {"Entry", "Counting"})
            screen_->statsPoints.emplace_back(
                Create(slot, screen_->transform())->AddComponent<engine::RectTransform>());
        // The last number is the experience for one unit of the statistic: 15 kills at 10 give
        // 150, and a point of accuracy gives 1. The pictures are left empty here.
        screen_->statsData = {{"kill", "Kills", {}, {}, 10.0f},
                              {"head", "Headshots", {}, {}, 10.0f},
                              {"accuracy", "Accuracy", {}, {}, 1.0f}};
        // A gear reward opens this screen over the level-complete one, so it has to exist even
        // though most tests never reach it.
        reward_ = AddScreen<game::RewardScreen>(GameScreenType::Reward, "Reward");
        reward_->rewardTitle = Create("Title", reward_->transform())->AddComponent<engine::Text>();
        MakeRoot();
        player_ = MakePlayer();
    }

    // The whole sequence: its 2 s start, both cards and the rank-up.
    void PlayScreen() {
        // Player counts, saved experience and remote values must be in place before this call,
        // since the sequence works from them.
        ui_->OpenScreen(GameScreenType::LevelComplete);
        Frames(600);
    }

    LevelCompleteScreen* screen_ = nullptr;
    game::RewardScreen* reward_ = nullptr;
    game::Player* player_ = nullptr;
};

TEST_F(LevelCompleteTest, StatisticAmountsByKey) {
    player_->kills = 4;
    player_->headshotKills = 2;
    player_->shotsMade = 10;
    player_->shotsHit = 7;
    manager_->levelCompletedTime = 42.9f;
    Remote({{"statsBonusScore", 40.0}});
    struct Case {
        const char* key;
        int amount;
    };
    // Accuracy is 7 hits of 10 shots, so 70. Speed is the time over the bonus limit, 42.9 less 40,
    // with the fraction dropped: 2. A key that is not known counts as 1.
    for (const Case& c : {Case{"kill", 4}, Case{"head", 2}, Case{"brutal", 0}, Case{"accuracy", 70},
                          Case{"health", 100}, Case{"speed", 2}, Case{"", 1}, Case{"other", 1}})
        EXPECT_EQ(LevelCompleteScreen::GetStatsAmount(c.key), c.amount) << c.key;
    // The seven hits stay set, so this shows that no shots gives 0 and is not divided by.
    player_->shotsMade = 0;
    EXPECT_EQ(LevelCompleteScreen::GetStatsAmount("accuracy"), 0);
    // With the limit above the time, the result stops at 0 and does not go negative.
    Remote({{"statsBonusScore", 60.0}});
    EXPECT_EQ(LevelCompleteScreen::GetStatsAmount("speed"), 0);
}

TEST_F(LevelCompleteTest, CardsCountTheirExperienceAndTheRankUpPaysTheLeftRanksCoins) {
    // 140 + 200 makes 340. The first rank spans 150 and the next 150 * 1.2 = 180, so 330 is
    // passed; another 216 would be needed to reach 546.
    Save::gameData().currentXp = 140;
    player_->kills = 15;
    player_->headshotKills = 5;  // 150 + 50 experience; no shot, so no accuracy card
    PlayScreen();

    EXPECT_EQ(screen_->currentXp, 200);
    // The index counts from zero, so 1 is the headshots card, the last one shown.
    EXPECT_EQ(screen_->statsIndex, 1);
    EXPECT_EQ(Save::gameData().currentXp, 340);
    EXPECT_EQ(Save::gameData().currentRank, 2);  // 330 reached, 546 not
    // Two ranks are passed in one go, but coins are paid once, for the rank the player started
    // from.
    EXPECT_EQ(Save::gameData().money, 30);       // the coins of rank 0
    EXPECT_TRUE(screen_->rankedUp);
    // The text counts ranks from one, the save from zero.
    EXPECT_EQ(Must(screen_->ring.rankText.get()).text(), "Rank 3");
    EXPECT_EQ(Must(screen_->ring.experienceText.get()).text(), "200<sprite=\"star\" index=0>");
    EXPECT_TRUE(Must(screen_->victory.continueButtonCanvasGroup.get()).gameObject()->activeSelf());
    // Read back from the file, so the rank-up must have been written and not just held in memory.
    nlohmann::ordered_json saved = ReadDataJson("SaveData.json");
    EXPECT_EQ(saved["currentXp"], 340);
    EXPECT_EQ(saved["currentRank"], 2);
}

TEST_F(LevelCompleteTest, AStatisticWithoutAPictureHidesTheCardsIcon) {
    game::StatsUI& card = Must(screen_->statsObjects[0].get());
    card.statsTitleText = Create("Title", card.transform())->AddComponent<engine::Text>();
    card.statsIcon = Create("Icon", card.transform())->AddComponent<engine::Image>();
    // Only the kills entry gets a sprite; the headshots entry keeps its empty picture, which must
    // switch the icon off on the same card.
    screen_->statsData[0].icon = engine::AssetRef<engine::Sprite>(
        engine::Sprite::Create(std::make_shared<engine::Texture2D>(8, 8), {0, 0, 8, 8}));
    player_->kills = 15;
    player_->headshotKills = 5;
    ui_->OpenScreen(GameScreenType::LevelComplete);
    // The one card shows the kills, with their picture, then the headshots, without one.
    std::map<std::string, bool> iconShown;
    // The single card is reused, so its title and icon are sampled on every frame. Each title
    // keeps the value from the last frame it was on show.
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        iconShown[card.statsTitleText->text()] = card.statsIcon->enabled();
    }
    EXPECT_TRUE(iconShown["Kills"]);
    EXPECT_FALSE(iconShown["Headshots"]);
}

TEST_F(LevelCompleteTest, AGearRankRewardIsUnlockedHeldAndShownOnTop) {
    // The table is JSON text inside a remote value, hence the key appears twice. The entry names
    // the gear, and a false "m" means it is not a mystery box.
    Remote({{"offersRankupGear", R"({"offersRankupGear": [{"i": "Rifle", "m": false}]})"}});
    Save::gameData().currentXp = 140;
    // One kill adds 10 to the saved 140, which lands exactly on 150; reaching the threshold is
    // enough for rank 1.
    player_->kills = 1;
    PlayScreen();

    EXPECT_EQ(Save::gameData().currentRank, 1);
    // The gear takes the place of the coins, so nothing is paid.
    EXPECT_EQ(Save::gameData().money, 0);
    EXPECT_TRUE(Save::itemData().IsGearUnlocked("Rifle"));
    EXPECT_EQ(Must(player_->inventory.get()).storedRangedWeapon.get(), Gear("Rifle"));
    EXPECT_EQ(ui_->CurrentGameScreen(), reward_);
    EXPECT_EQ(ui_->PreviousGameScreen(), screen_);
    // The reward lies on top, and the level-complete screen stays open beneath it.
    EXPECT_TRUE(screen_->open());
    EXPECT_EQ(Must(reward_->rewardTitle.get()).text(), "Rifle<br><size=110>Ready!</size>");
    EXPECT_TRUE(reward_->restartOnContinue);  // no loot offer to return to
}

TEST_F(LevelCompleteTest, TheRankRewardByTheRemoteTable) {
    struct Case {
        const char* text;
        std::vector<std::string> skipped;
        bool mysteryBox;
        const char* item;
        bool repeated;
    };
    // Text that breaks off gives no reward, while a valid but empty list gives a mystery box
    // without an item. A missing "m" counts as false, and an unknown gear name leaves the item
    // null. A name on the skipped list is offered again as a mystery box and sets the repeat flag,
    // even when no such gear exists.
    const Case cases[] = {
        {"", {}, false, nullptr, false},
        {"{\"offersRankupGear\": [", {}, false, nullptr, false},
        {R"({"offersRankupGear": []})", {}, true, nullptr, false},
        {R"({"offersRankupGear": [{"i": "Katana"}]})", {}, false, "Katana", false},
        {R"({"offersRankupGear": [{"i": "Nothing", "m": true}]})", {}, true, nullptr, false},
        {R"({"offersRankupGear": []})", {"Rifle"}, true, "Rifle", true},
        {R"({"offersRankupGear": []})", {"Nothing"}, true, nullptr, true},
    };
    for (const Case& c : cases) {
        Remote({{"offersRankupGear", c.text}});
        Save::itemData().skippedMysteryBoxRewards = c.skipped;
        // A new screen for each row, so no reward field is left over from the row before.
        LevelCompleteScreen fresh;
        fresh.GetCurrentRankReward();
        EXPECT_EQ(fresh.IsMysteryBox(), c.mysteryBox) << c.text;
        EXPECT_EQ(fresh.rewardItem, c.item ? Gear(c.item) : nullptr) << c.text;
        EXPECT_EQ(fresh.skippedRewardSequence, c.repeated) << c.text;
        // The coins are worked out in every row, whatever else the table gives.
        EXPECT_EQ(fresh.coinReward, 30) << c.text;
    }
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "offersRankupGear could not be read"));
}

TEST_F(LevelCompleteTest, TheRankLoopEndsAtASpanOfNoExperience) {
    struct Case {
        int firstRankXp;
        float multiplier;
        int xp;
        int rank;
        bool error;
    };
    // A rank's span must be above zero or the loop would never use up the experience. A first span
    // of 0 or -5 stops it at rank 0. With a multiplier of 0.5 the spans shrink as 150, 75, 37, 18,
    // 9, 4, 2, 1 and then 0, so it stops at rank 8 however much experience is left.
    for (const Case& c : {Case{150, 1.2f, 340, 2, false}, Case{0, 1.2f, 10, 0, true},
                          Case{-5, 1.2f, 10, 0, true}, Case{150, 0.5f, 100000, 8, true}}) {
        // Contains searches the whole log, so an error from an earlier row has to be cleared
        // first.
        engine::Log::Clear();
        Remote({{"offersRankupFirstRankXp", c.firstRankXp}, {"offersRankupRankXpMultiplier", c.multiplier}});
        // The rank is only ever raised from its saved value, so each row starts again at 0.
        Save::gameData().currentRank = 0;
        Save::gameData().currentXp = c.xp;
        LevelCompleteScreen::RaiseSavedRank();
        EXPECT_EQ(Save::gameData().currentRank, c.rank) << c.firstRankXp << " " << c.multiplier;
        EXPECT_EQ(engine::Log::Contains(engine::LogLevel::Error, "spans no experience"), c.error)
            << c.firstRankXp;
    }
}

}  // namespace
