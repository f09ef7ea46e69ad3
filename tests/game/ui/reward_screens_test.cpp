#include <string>
#include <vector>

#include "engine/sdk/quorv_kit.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/save/save.hpp"
#include "game/levels/rewards/mystery_box_facade.hpp"
#include "game/ui/screens/level_complete_screen.hpp"
#include "game/ui/screens/mystery_box_screen.hpp"
#include "game/ui/screens/reward_screen.hpp"
#include "screens_fixture.hpp"

namespace {

using game::GameScreenType;
using game::Save;
using testing_support::Must;

class RewardScreensTest : public screens_test::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        levelComplete_ = AddScreen<game::LevelCompleteScreen>(GameScreenType::LevelComplete, "LevelComplete");
        levelComplete_->offer.holder = Create("Offer", levelComplete_->transform());
        reward_ = AddScreen<game::RewardScreen>(GameScreenType::Reward, "Reward");
        reward_->rewardTitle = Create("Title", reward_->transform())->AddComponent<engine::Text>();
        reward_->coinText = Create("CoinText", reward_->transform())->AddComponent<engine::Text>();
        reward_->rewardIcon = Create("Icon", reward_->transform())->AddComponent<engine::Image>();
        box_ = AddScreen<game::MysteryBoxScreen>(GameScreenType::MysteryBox, "MysteryBox");
        auto button = [this](const char* name) {
            return Create(name, box_->transform())->AddComponent<engine::Button>();
        };
        box_->adButton = button("Open");
        box_->noThanksButton = button("NoThanks");
        box_->claimButton = button("Claim");
        box_->titleLabel = Create("Title", box_->transform())->AddComponent<engine::Text>();
        box_->openAdIcon = Create("AdMark", box_->transform());
        box_->coinRewardHolder = Create("CoinHolder", box_->transform());
        box_->coinText = Create("Coins", box_->transform())->AddComponent<engine::Text>();
        engine::SceneObject* stage = Create("Box", box_->transform());
        auto* facade = stage->AddComponent<game::MysteryBoxFacade>();
        facade->mysteryBoxObject = Create("Closed", stage->transform());
        facade->coinBox = Create("CoinPile", stage->transform());
        facade->itemHolder = Create("Holder", stage->transform())->transform();
        box_->mysteryBoxFacade = facade;
        MakeRoot();
        MakePlayer();
    }

    static bool Shown(engine::Component* component) { return Must(component).gameObject()->activeSelf(); }
    // Real seconds at 60 frames a second.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    std::vector<std::string> Interstitials() {
        std::vector<std::string> places;
        for (const engine::SdkCall& call : sdk().calls().calls()) {
            if (call.name == "showInterstitial") places.push_back(call.args["placement"].get<std::string>());
        }
        return places;
    }

    game::LevelCompleteScreen* levelComplete_ = nullptr;
    game::RewardScreen* reward_ = nullptr;
    game::MysteryBoxScreen* box_ = nullptr;
};

TEST_F(RewardScreensTest, AnAdBoxRevealsItsGearAndTheClaimReloads) {
    Remote();
    box_->ShowMysteryBox(Gear("Rifle"), false, 100, true);
    EXPECT_EQ(ui_->CurrentGameScreen(), box_);
    EXPECT_TRUE(Must(box_->openAdIcon.get()).activeSelf());
    EXPECT_FALSE(Shown(box_->adButton.get()));
    Seconds(2.1f);
    EXPECT_TRUE(Shown(box_->adButton.get()));
    EXPECT_FALSE(Shown(box_->noThanksButton.get()));
    Seconds(2.0f);
    EXPECT_TRUE(Shown(box_->noThanksButton.get()));

    box_->OpenButton();
    box_->OpenButton();  // once per stage
    Frames(2);
    EXPECT_EQ(Must(box_->titleLabel.get()).text(), "REWARD");
    EXPECT_FALSE(Shown(box_->adButton.get()));
    EXPECT_FALSE(Shown(box_->noThanksButton.get()));
    Seconds(1.0f);
    EXPECT_TRUE(Save::itemData().IsGearUnlocked("Rifle"));  // the box granted it as it opened
    EXPECT_FALSE(Must(box_->coinRewardHolder.get()).activeSelf());
    EXPECT_FALSE(Shown(box_->claimButton.get()));
    Seconds(1.2f);
    ASSERT_TRUE(Shown(box_->claimButton.get()));
    box_->ClaimButton();
    EXPECT_EQ(Interstitials(), std::vector<std::string>{"ad_interstitial_level_completed"});
    int rewarded = 0;
    for (const engine::SdkCall& call : sdk().calls().calls()) rewarded += call.name == "showRewarded";
    EXPECT_EQ(rewarded, 1);
}

TEST_F(RewardScreensTest, ACoinBoxWithoutAnAdShowsItsAmountAndNoDecline) {
    Remote();
    box_->ShowMysteryBox(nullptr, false, 100, false);
    EXPECT_FALSE(Must(box_->openAdIcon.get()).activeSelf());
    Seconds(4.5f);
    EXPECT_FALSE(Shown(box_->noThanksButton.get()));
    box_->OpenButton();
    Seconds(0.5f);
    EXPECT_FALSE(Must(box_->coinRewardHolder.get()).activeSelf());
    Seconds(0.4f);
    EXPECT_TRUE(Must(box_->coinRewardHolder.get()).activeSelf());
    EXPECT_EQ(Must(box_->coinText.get()).text(), "100<sprite=\"Coin\" index=0>");
    EXPECT_EQ(Save::gameData().money, 100);
}

// A decline reloads the scene, so each decline runs in a scene of its own: the second finds
// the gear the first kept.
struct DeclineCase {
    const char* what;
    std::vector<std::string> keptBefore;
    bool repeated;
};

class BoxDeclines : public RewardScreensTest, public ::testing::WithParamInterface<DeclineCase> {};

TEST_P(BoxDeclines, DecliningABoxKeepsItsGearForLaterOnce) {
    const DeclineCase& c = GetParam();
    Remote();
    Save::itemData().skippedMysteryBoxRewards = c.keptBefore;
    box_->ShowMysteryBox(Gear("Katana"), c.repeated, 0, true);
    Seconds(4.1f);
    box_->NoThanksButton();
    EXPECT_EQ(Save::itemData().skippedMysteryBoxRewards, std::vector<std::string>{"Katana"}) << c.what;
    EXPECT_EQ(Interstitials().front(), "ad_interstitial_level_completed_no_thanks") << c.what;
}

INSTANTIATE_TEST_SUITE_P(Declines, BoxDeclines,
                         ::testing::Values(DeclineCase{"first decline", {}, false},
                                           DeclineCase{"declined again", {"Katana"}, true}));

TEST_F(RewardScreensTest, ATitledRewardShowsItsIconAfterACoinReward) {
    reward_->ShowReward(nullptr, false, false, true, 50);
    EXPECT_FALSE(Shown(reward_->rewardIcon.get()));
    EXPECT_TRUE(Shown(reward_->coinText.get()));
    EXPECT_EQ(Must(reward_->coinText.get()).text(), "50<sprite=\"Coin\" index=0>");
    reward_->ShowReward("Health Up", nullptr, game::Orientation(), false, false);
    EXPECT_TRUE(Shown(reward_->rewardIcon.get()));
    EXPECT_FALSE(Shown(reward_->coinText.get()));
    EXPECT_EQ(Must(reward_->rewardTitle.get()).text(), "Health Up<br><size=110>Ready!</size>");
}

TEST_F(RewardScreensTest, ContinueTakesTheWayOutTheCallerChose) {
    ui_->OpenScreen(GameScreenType::LevelComplete);
    levelComplete_->SetIsMysteryBox(true);
    Must(levelComplete_->offer.holder.get()).SetActive(true);

    int overrides = 0;
    reward_->ShowReward(Gear("Rifle"), false, true, true, 0, [&overrides] { ++overrides; });
    reward_->Continue();
    EXPECT_EQ(overrides, 1);
    EXPECT_FALSE(manager_->restarting);  // only the override ran

    reward_->ShowReward(Gear("Rifle"), false, false, true, 0);
    reward_->Continue();
    EXPECT_FALSE(Must(levelComplete_->offer.holder.get()).activeSelf());  // releases the mystery rank-up
    EXPECT_EQ(ui_->CurrentGameScreen(), levelComplete_);

    reward_->ShowReward(nullptr, false, true, true, 10);
    reward_->Continue();
    EXPECT_TRUE(manager_->restarting);
    EXPECT_TRUE(Interstitials().empty());
}

}  // namespace
