// The missions screen: a card per active mission with its progress, the missions completed
// since the last opening paid into the token bar, the reward bought once the price is
// reached, and a paid mission's card swapping in its tier's next mission after the cooldown.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/clock.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/records/mission_data.hpp"
#include "game/core/save/save.hpp"
#include "game/levels/missions/mission_manager.hpp"
#include "game/ui/missions/mission_ui.hpp"
#include "game/ui/missions/missions_screen.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "support/game/services_fixture.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using engine::platform::Clock;
using engine::platform::DateTime;
using nlohmann::json;
using testing_support::Must;

// Each tier draws the first mission of its pool; Easy's next one is levels.
const char* const MISSIONS = R"({"missions": [
  {"k": "coins", "i": "coin", "o": "Collect [X] coins", "g": [3, 30, 90]},
  {"k": "levels", "i": "flag", "o": "Complete [X] levels", "g": [2, 4, 6]},
  {"k": "headshots", "i": "skull", "o": "Make [X] headshots", "g": [5, 5, 8]}]})";
// A mission's goal depends on the tier that draws it: coins in the first tier asks for 3,
// headshots in the second for 5 and levels in the third for 6.
const char* const TIERS = R"({"missionTiers": [
  {"t": 3, "m": ["coins", "levels"]},
  {"t": 5, "m": ["headshots", "coins"]},
  {"t": 9, "m": ["levels", "coins"]}]})";

// A fixed moment for the clock, so countdown texts can be compared exactly. The LL suffix keeps
// the product in 64 bits.
const DateTime START{DateTime::UNIX_EPOCH_TICKS + 1'700'000'000LL * DateTime::TICKS_PER_SECOND};

class MissionsScreenTest : public testing_support::ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The cooldown of 1.0 is one minute: 30 s after a payment the countdown shows 30 s left.
        // The reward costs 10 tokens, against tier payments of 3, 5 and 9.
        SetRemoteValues(json{{"missions", MISSIONS},
                             {"missionTiers", TIERS},
                             {"missionRewards", R"({"missionRewards": []})"},
                             {"missionCooldown", 1.0},
                             {"missionMysteryBoxTokenPrice", 10}});
        Clock::SetUtcNow(START);

        manager_ = Create("Missions")->AddComponent<MissionManager>();
        // The same three keys as in the missions text; the two lists have to stay in step.
        for (const char* key : {"coins", "levels", "headshots"}) {
            auto record = std::make_shared<MissionData>();
            record->key = key;
            manager_->missionDatas.emplace_back(record);
        }

        engine::SceneObject* root = Create("UI");
        engine::SceneObject* menu = Create("Menu", root->transform());
        menu->AddComponent<engine::CanvasGroup>();
        menu->AddComponent<GameScreen>()->type = GameScreenType::MainMenu;
        engine::SceneObject* object = Create("MissionsScreen", root->transform());
        object->AddComponent<engine::CanvasGroup>();
        screen_ = object->AddComponent<MissionsScreen>();
        screen_->type = GameScreenType::Missions;
        screen_->rewardText = Create("Tokens", object->transform())->AddComponent<engine::Text>();
        screen_->rewardProgressBarCurrent = Create("Bar", object->transform())->AddComponent<engine::Image>();
        engine::SceneObject* continueObject = Create("Continue", object->transform());
        screen_->continueButtonCanvasGroup = continueObject->AddComponent<engine::CanvasGroup>();
        // One card per tier in tier order, so card 0 is the first tier's, the one the cooldown
        // tests read.
        for (int j = 0; j < 3; ++j) {
            engine::SceneObject* cardObject = Create("Card", object->transform());
            MissionUI* card = cardObject->AddComponent<MissionUI>();
            card->infoText = Create("Info", cardObject->transform())->AddComponent<engine::Text>();
            card->progressText = Create("Progress", cardObject->transform())->AddComponent<engine::Text>();
            card->progressBarNew = Create("New", cardObject->transform())->AddComponent<engine::Image>();
            screen_->missions.emplace_back(card);
        }
        // The GameUI is added last, when both screens stand beneath the root with their types set.
        // Open then reaches them through GameUI::I.
        root->AddComponent<GameUI>();
    }

    void TearDown() override {
        // The clock is static, so a time set here would otherwise carry over into later tests.
        Clock::Reset();
        ServicesTest::TearDown();
    }

    // Missions drawn, then saved with this progress, then the screen opened from the main menu.
    void Open(const std::map<std::string, int>& progress) {
        manager_->Initialize();
        for (const auto& [key, amount] : progress) Save::gameData().AdvanceMission(key, amount, amount);
        // The main menu comes first so that the missions screen has a screen to go back to, which
        // the Continue test relies on.
        GameUI::I->OpenScreen(GameScreenType::MainMenu);
        GameUI::I->OpenScreen(GameScreenType::Missions);
    }

    // Counts from START, not from the previous call: Later(50) after Later(30) means 50 s after
    // START. Running frames does not move this clock, so a test sets the time and then lets the
    // screen catch up.
    void Later(int seconds) {
        DateTime now = START;
        now.ticks += static_cast<std::int64_t>(seconds) * DateTime::TICKS_PER_SECOND;
        Clock::SetUtcNow(now);
    }

    MissionUI& Card(int j) { return Must(screen_->missions[static_cast<std::size_t>(j)].get()); }
    std::string Info(int j) { return Must(Card(j).infoText.get()).text(); }
    std::string Progress(int j) { return Must(Card(j).progressText.get()).text(); }

    MissionManager* manager_ = nullptr;
    MissionsScreen* screen_ = nullptr;
};

TEST_F(MissionsScreenTest, EachCardShowsItsActiveMissionWithTheGoalAndTheProgressCappedAtIt) {
    Open({{"coins", 1}, {"headshots", 7}});
    struct Row {
        const char* info;
        const char* progress;
        float fill;
    };
    // The progress of 7 headshots is cut to the goal of 5, and 1 coin of 3 fills a third of the
    // bar. The levels card has no saved progress and starts at 0.
    const Row rows[] = {{"Collect 3 coins", "1 / 3", 1.0f / 3.0f},
                        {"Make 5 headshots", "5 / 5", 1.0f},
                        {"Complete 6 levels", "0 / 6", 0.0f}};
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(Info(j), rows[j].info);
        EXPECT_EQ(Progress(j), rows[j].progress);
        EXPECT_FLOAT_EQ(Must(Card(j).progressBarNew.get()).fillAmount(), rows[j].fill);
    }
    EXPECT_TRUE(Card(1).justCompleted);
    EXPECT_FALSE(Card(0).justCompleted);
    // No frames have run since Open, so the payment is saved on opening and does not wait for the
    // bar's animation.
    EXPECT_EQ(Save::gameData().tokens, 5) << "the completed Medium mission pays its tier's tokens once";
}

TEST_F(MissionsScreenTest, TokensReachingThePriceBuyTheRewardAndKeepTheRest) {
    // With 8 tokens saved, the first tier's 3 make 11. The bar starts from the old total, 8 / 10 =
    // 0.8, and runs up over the frames that follow.
    Save::gameData().tokens = 8;
    Open({{"coins", 3}});
    EXPECT_FLOAT_EQ(Must(screen_->rewardProgressBarCurrent.get()).fillAmount(), 0.8f);
    Frames(240);
    // The screen's own count stays at 11 and its text stops at the price of 10, while the save
    // already has the price taken off: 11 - 10 = 1.
    EXPECT_FLOAT_EQ(screen_->tokens(), 11.0f);
    EXPECT_EQ(Must(screen_->rewardText.get()).text(),
              "<size=90>10</size>/10<br><size=115><sprite=\"token\" index=0></size>");
    EXPECT_EQ(Save::gameData().tokens, 1);
    EXPECT_FALSE(Must(screen_->continueButtonCanvasGroup.get()).gameObject()->activeSelf())
        << "the reward's own screen leads on";
}

TEST_F(MissionsScreenTest, TheRewardShowsItsPictureOrNoneRatherThanABlankBox) {
    auto* icon = Create("Reward", screen_->transform())->AddComponent<engine::Image>();
    screen_->rewardIcon = icon;
    Open({});
    EXPECT_FALSE(icon->enabled()) << "no mystery box picture";
    auto box = engine::Sprite::Create(std::make_shared<engine::Texture2D>(8, 8), {0, 0, 8, 8});
    screen_->rewardMysteryBox = engine::AssetRef<engine::Sprite>(box);
    // The icon is chosen on opening, so the screen has to be left and opened again to pick up the
    // new picture.
    GameUI::I->OpenScreen(GameScreenType::MainMenu);
    GameUI::I->OpenScreen(GameScreenType::Missions);
    EXPECT_TRUE(icon->enabled());
    EXPECT_EQ(icon->sprite.get(), box.get());
}

TEST_F(MissionsScreenTest, BelowThePriceTheContinueButtonAppears) {
    Open({});
    // One second of frames is enough for the button to appear and finish its fade to full alpha.
    Frames(60);
    EXPECT_TRUE(Must(screen_->continueButtonCanvasGroup.get()).gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Must(screen_->continueButtonCanvasGroup.get()).alpha(), 1.0f);
}

TEST_F(MissionsScreenTest, APaidMissionCountsDownItsCooldownAndThenSwapsInTheNextMissionOfItsTier) {
    Open({{"coins", 3}});
    // The payment plays out with the clock still at START, which is the moment the one-minute
    // cooldown counts from.
    Frames(240);
    GameUI::I->OpenScreen(GameScreenType::MainMenu);
    Later(30);
    GameUI::I->OpenScreen(GameScreenType::Missions);
    Frames(2);
    EXPECT_EQ(Info(0), "New in 00:00:30");

    Later(50);
    // 70 frames are a little over a second, so a countdown that refreshes once a second has shown
    // the new time by then.
    Frames(70);
    EXPECT_EQ(Info(0), "New in 00:00:10") << "not replaced before the cooldown ends";

    // One second past the cooldown. The replacement comes from the same tier, so levels asks for
    // that tier's goal of 2, not the 6 of the third tier.
    Later(61);
    Frames(70);
    EXPECT_EQ(Info(0), "Complete 2 levels");
    EXPECT_EQ(Progress(0), "0 / 2");
    EXPECT_EQ(Card(0).mission.k, "levels");
    // The new mission takes the old one's place at the front of the saved list, so the card and
    // its tier stay matched.
    EXPECT_EQ(Save::gameData().activeMissions.front().key, "levels");
}

TEST_F(MissionsScreenTest, AMissionLongPastItsCooldownIsReplacedWithoutACountdown) {
    Open({{"coins", 3}});
    Frames(240);
    GameUI::I->OpenScreen(GameScreenType::MainMenu);
    Later(2 * 3600);
    GameUI::I->OpenScreen(GameScreenType::Missions);
    // Two frames are too few for a countdown to run its course, so the mission must have been
    // replaced more or less at once.
    Frames(2);
    EXPECT_EQ(Info(0), "Complete 2 levels");
}

TEST_F(MissionsScreenTest, ContinueGoesWhereTheOpenerAsked) {
    Open({});
    // Opened without a callback, the screen goes back to the main menu that Open showed first.
    screen_->Continue();
    EXPECT_EQ(Must(Must(GameUI::I).CurrentGameScreen()).type, GameScreenType::MainMenu);

    int overrides = 0;
    // A callback handed to ShowMissions is run by Continue, exactly once.
    screen_->ShowMissions(true, false, [&overrides] { ++overrides; });
    screen_->Continue();
    EXPECT_EQ(overrides, 1);
}

TEST(MissionCountdown, WritesHoursMinutesAndSecondsRoundedDown) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Parts of a second are dropped, so 59.9 gives 59. 3725 s is 1 h, 2 min and 5 s, and a time
    // already past is held at zero instead of turning negative.
    for (const Case& c :
         {Case{30.0, "00:00:30"}, Case{59.9, "00:00:59"}, Case{3725.0, "01:02:05"}, Case{-4.0, "00:00:00"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(MissionUI::CountdownText(c.seconds), c.text);
    }
}

}  // namespace
}  // namespace game
