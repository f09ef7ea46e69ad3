// The ways on from the level-complete screen: the victory continue, the keep offer for the
// gear found in the level and its decline, each through the screens it passes (missions,
// reward, weapon offer) to the scene reload with its interstitial.
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/quorv_kit.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/save/save.hpp"
#include "game/levels/missions/mission_manager.hpp"
#include "game/ui/missions/missions_screen.hpp"
#include "game/ui/screens/i_reward_offer.hpp"
#include "game/ui/screens/level_complete_screen.hpp"
#include "game/ui/screens/reward_screen.hpp"
#include "screens_fixture.hpp"

namespace {

using game::GameScreenType;
using game::LevelCompleteScreen;
using game::Save;
using testing_support::Must;

// Stands in for the weapon-offer screen: ready or not, and opens when shown.
class StandInOffer final : public game::GameScreen, public game::IRewardOffer {
  public:
    // RewardReady answers with a flag that ShowOffer fills from the test case, so a path can be
    // run with or without a weapon offer waiting.
    bool RewardReady() const override { return ready; }
    void ShowReward() override { game::GameUI::I->OpenScreen(GameScreenType::WeaponOffer); }
    bool ready = false;
};

// The three buttons a path can start from. PressButton maps NoThanks to OfferContinueButton, the
// offer panel's own way on, while Continue is the victory button.
enum class Press { Continue, Keep, NoThanks };

// One path: the button, the state the screen is in when it is pressed, and what must follow. An
// empty route means no other screen opens. In reload, an empty string still expects a reload, only
// without an interstitial, while no value expects none.
struct PathCase {
    const char* what;
    Press press;
    bool rankedUp;
    bool mysteryPending;
    bool missionsDue;
    bool weaponOfferReady;
    // The screens the path passes, each continued in turn.
    std::vector<GameScreenType> route;
    // The reload's interstitial ("" for none); no value when the path stays in the scene.
    std::optional<std::string> reload;
};

// Builds just the parts of the level-complete screen that the ways on touch, beside the screens
// they lead to. ShowOffer puts the screen in its state directly, PressButton leaves it and Follow
// walks the rest; only the last test plays the real open sequence.
class LevelCompleteContinueTest : public screens_test::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        screen_ = AddScreen<LevelCompleteScreen>(GameScreenType::LevelComplete, "LevelComplete");
        screen_->stats.holder = Create("Stats", screen_->transform());
        engine::SceneObject* panel = Create("Offer", screen_->transform());
        screen_->offer.holder = panel;
        screen_->offer.icon = Create("Icon", panel->transform())->AddComponent<engine::Image>();
        screen_->offer.keepBackground = Create("Keep", panel->transform())->AddComponent<engine::Image>();
        screen_->offer.keepAdIcon = Create("AdMark", panel->transform())->AddComponent<engine::Image>();
        engine::SceneObject* noThanks = Create("NoThanks", panel->transform());
        screen_->offer.continueButtonCanvasGroup = noThanks->AddComponent<engine::CanvasGroup>();
        // The button starts off, inside a panel that is switched off as well below, so a test that
        // sees either of them on knows it was turned on later.
        noThanks->SetActive(false);
        engine::SceneObject* victoryContinue = Create("Continue", screen_->transform());
        screen_->victory.continueButtonCanvasGroup = victoryContinue->AddComponent<engine::CanvasGroup>();
        victoryContinue->SetActive(false);
        panel->SetActive(false);

        reward_ = AddScreen<game::RewardScreen>(GameScreenType::Reward, "Reward");
        reward_->rewardTitle = Create("Title", reward_->transform())->AddComponent<engine::Text>();
        missions_ = AddScreen<game::MissionsScreen>(GameScreenType::Missions, "Missions");
        weaponOffer_ = AddScreen<StandInOffer>(GameScreenType::WeaponOffer, "WeaponOffer");
        missionManager_ = Create("MissionManager")->AddComponent<game::MissionManager>();
        MakeRoot();
        player_ = MakePlayer();
        // The gear found in the level is what the screen offers to keep, and the tests look for
        // this same name in the save.
        player_->gearFound = "Katana";
    }

    void Script(engine::RewardedOutcome outcome,
                std::vector<engine::SdkScript::AvailabilityStep> availability) {
        // The script holds one outcome for the rewarded advertisement: Rewarded lets a keep go
        // through, Failed leaves the offer standing. The availability steps are times with a yes
        // or no for a placement.
        engine::SdkScript script;
        script.initializationDelay = 0.0;
        script.rewarded.push_back(outcome);
        script.rewardedAvailability = std::move(availability);
        sdk().SetScript(script);
    }

    // The screen as its open sequence leaves it with the offer panel up.
    void ShowOffer(const PathCase& c, engine::RewardedOutcome outcome = engine::RewardedOutcome::Rewarded) {
        // A gap of 1 divides every level number, so missionsEnabled, set below, alone decides
        // whether missions are due.
        Remote({{"missionsLevelGap", 1}});
        Script(outcome, {});
        missionManager_->missionsEnabled = c.missionsDue;
        weaponOffer_->ready = c.weaponOfferReady;
        ui_->OpenScreen(GameScreenType::LevelComplete);
        // These fields are written after OpenScreen, so whatever opening the screen sets at once
        // is overwritten by the case's values.
        screen_->rankedUp = c.rankedUp;
        screen_->SetIsMysteryBox(c.mysteryPending);
        // A pending mystery box needs its progress full as well as its flag; the other cases stop
        // at half.
        screen_->currentProgress = c.mysteryPending ? 1.0f : 0.5f;
        screen_->offerGearData = Gear("Katana");
        Must(screen_->offer.holder.get()).SetActive(true);
    }

    void PressButton(Press press) {
        switch (press) {
            case Press::Continue:
                screen_->ContinueButton();
                break;
            case Press::Keep:
                screen_->OfferKeepButton();
                break;
            case Press::NoThanks:
                screen_->OfferContinueButton();
                break;
        }
        Frames(2);  // the advertisement closes
    }

    // A reload may already have destroyed the scene's manager.
    static bool Restarting(const engine::Ref<game::GameManager>& manager) {
        // The null test has to come first: once the scene is gone there is no manager to read, and
        // its absence itself means the reload took place.
        return !manager || manager->restarting;
    }

    // Continues each screen the path opens until the scene reloads or the path rests.
    std::vector<GameScreenType> Follow(const engine::Ref<game::GameManager>& manager) {
        // Kept with missions due, for example: Reward is noted and continued, Missions is noted
        // and continued, then the manager restarts and the loop ends with {Reward, Missions}.
        std::vector<GameScreenType> route;
        // The limit of four keeps screens that reopen each other from looping for ever; the
        // longest expected route has two. The restart is checked before ui_ is used, because a
        // reload may take the scene's objects away.
        for (int step = 0; step < 4 && !Restarting(manager); ++step) {
            game::GameScreen* current = ui_->CurrentGameScreen();
            // Being back on the level-complete screen, or on none, means the path rests, and
            // neither is part of the route.
            if (current == screen_ || !current) break;
            route.push_back(current->type);
            if (current == missions_) {
                missions_->Continue();
            } else if (current == reward_) {
                reward_->Continue();
            } else {
                // The weapon offer is noted but has no Continue here, so the path ends on it.
                break;
            }
        }
        return route;
    }

    std::vector<std::string> Interstitials() {
        std::vector<std::string> places;
        for (const engine::SdkCall& call : sdk().calls().calls()) {
            // Other SDK calls, such as those for rewarded advertisements, share this record, so
            // the name picks out the interstitials and keeps their order.
            if (call.name == "showInterstitial") places.push_back(call.args["placement"].get<std::string>());
        }
        return places;
    }

    static bool UnlockedAfterReload(const std::string& key) {
        // Dropping the values in memory before loading makes the answer depend on what was really
        // saved. It also discards unsaved changes, so checks on the save in memory must come
        // before this call.
        Save::ResetStatics();
        Save::itemData().Load();
        return Save::itemData().IsGearUnlocked(key);
    }

    LevelCompleteScreen* screen_ = nullptr;
    game::RewardScreen* reward_ = nullptr;
    game::MissionsScreen* missions_ = nullptr;
    StandInOffer* weaponOffer_ = nullptr;
    game::MissionManager* missionManager_ = nullptr;
    game::Player* player_ = nullptr;
};

// A path ends in a scene reload, which acts once per scene: each path runs in its own.
class ContinuePaths : public LevelCompleteContinueTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ContinuePaths, EachPathPassesItsScreensToItsReload) {
    const PathCase& c = GetParam();
    // Taken before the press, because the reload that follows may destroy the manager that
    // manager_ points to.
    const engine::Ref<game::GameManager> manager(manager_);
    ShowOffer(c);
    PressButton(c.press);
    EXPECT_EQ(Follow(manager), c.route);
    // Checked in both directions: a path with no reload value must leave the scene running.
    EXPECT_EQ(Restarting(manager), c.reload.has_value());
    if (c.reload) {
        std::vector<std::string> expected;
        if (!c.reload->empty()) expected.push_back(*c.reload);
        EXPECT_EQ(Interstitials(), expected);
    }
    // The victory continue does not answer the offer, so the checks on the gear below apply only
    // to Keep and NoThanks.
    if (c.press == Press::Continue) return;
    if (c.mysteryPending) {
        // With a box pending, both answers lead back to this screen, a keep by way of the reward
        // screen, and the offer panel makes room.
        EXPECT_EQ(ui_->CurrentGameScreen(), screen_);
        EXPECT_FALSE(Must(screen_->offer.holder.get()).activeSelf()) << "the mystery box may follow";
    }
    const bool kept = c.press == Press::Keep;
    // Only a declined gear is put on the skipped list; a kept one is unlocked instead.
    const std::vector<std::string> skipped =
        kept ? std::vector<std::string>{} : std::vector<std::string>{"Katana"};
    // This has to be read before UnlockedAfterReload, which replaces the save in memory.
    EXPECT_EQ(Save::itemData().skippedLootBoxGear, skipped);
    EXPECT_EQ(UnlockedAfterReload("Katana"), kept);
}

using T = GameScreenType;
constexpr const char* CONTINUE = LevelCompleteScreen::CONTINUE_PLACEMENT;
constexpr const char* NO_THANKS = LevelCompleteScreen::NO_THANKS_PLACEMENT;

// A rank-up goes straight to the weapon offer even with missions due, and the offer panel's
// buttons pass over a weapon offer that is ready. A keep reloads without an interstitial, and so
// does a decline that passes the missions. Tests are named by index because GoogleTest allows only
// letters, digits and underscores there, which the descriptions do not keep to.
INSTANTIATE_TEST_SUITE_P(
    Paths, ContinuePaths,
    ::testing::Values(
        PathCase{"continue, ranked up, weapon offer",
                 Press::Continue,
                 true,
                 false,
                 true,
                 true,
                 {T::WeaponOffer},
                 {}},
        PathCase{"continue, no missions due", Press::Continue, false, false, false, false, {}, CONTINUE},
        PathCase{
            "continue, missions due", Press::Continue, false, false, true, false, {T::Missions}, CONTINUE},
        PathCase{"continue, missions then weapon offer",
                 Press::Continue,
                 false,
                 false,
                 true,
                 true,
                 {T::Missions, T::WeaponOffer},
                 {}},
        PathCase{"no thanks, mystery box pending", Press::NoThanks, false, true, true, false, {}, {}},
        PathCase{"no thanks, missions due", Press::NoThanks, false, false, true, true, {T::Missions}, ""},
        PathCase{"no thanks", Press::NoThanks, false, false, false, true, {}, NO_THANKS},
        PathCase{"kept, mystery box pending", Press::Keep, false, true, true, false, {T::Reward}, {}},
        PathCase{"kept, missions due", Press::Keep, false, false, true, true, {T::Reward, T::Missions}, ""},
        PathCase{"kept", Press::Keep, false, false, false, true, {T::Reward}, ""}),
    [](const ::testing::TestParamInfo<PathCase>& param) { return "Path" + std::to_string(param.index); });

TEST_F(LevelCompleteContinueTest, AKeepWithoutAnAdvertisementPopsTheHintAndKeepsThePanel) {
    // Only the failed outcome matters here: the keep must earn nothing, so the panel stays up, the
    // scene goes on and the gear remains locked in the saved data.
    ShowOffer(PathCase{"", Press::Keep, false, false, false, false, {}, {}}, engine::RewardedOutcome::Failed);
    PressButton(Press::Keep);
    EXPECT_TRUE(Must(screen_->offer.holder.get()).activeSelf());
    EXPECT_EQ(ui_->CurrentGameScreen(), screen_);
    EXPECT_FALSE(manager_->restarting);
    EXPECT_FALSE(UnlockedAfterReload("Katana"));
}

TEST_F(LevelCompleteContinueTest, MissionsComeFirstOnTheLevelGap) {
    struct Case {
        bool enabled;
        int gap;
        int savedLevel;
        bool due;
    };
    // Missions are due when the level is a multiple of the gap: 3 with a gap of 3 is, 2 is not,
    // and 0 counts as one. A gap of zero or less is never due, even at level 4 with a gap of -2,
    // nor is anything while missions are disabled.
    for (const Case& c : {Case{true, 3, 3, true}, Case{true, 3, 2, false}, Case{true, 3, 0, true},
                          Case{true, 0, 3, false}, Case{true, -2, 4, false}, Case{false, 1, 3, false}}) {
        Remote({{"missionsLevelGap", c.gap}});
        missionManager_->missionsEnabled = c.enabled;
        Save::gameData().currentLevel = c.savedLevel;
        EXPECT_EQ(LevelCompleteScreen::CanShowMissionScreen(), c.due)
            << "gap " << c.gap << ", level " << c.savedLevel << ", enabled " << c.enabled;
    }
}

// The whole open sequence with gear found and no advertisement until a later moment.
TEST_F(LevelCompleteContinueTest, TheOfferReplacesTheVictoryContinueAndItsKeepLooksFollowTheAdvertisement) {
    Remote();
    // The advertisement is missing from the start and turns up at 30 s. At sixty frames a second
    // the first look, after 600 frames, falls at 10 s and the second, after 1900, at about 31.7 s,
    // one on each side of the change.
    Script(engine::RewardedOutcome::Rewarded, {{0.0, false, LevelCompleteScreen::OFFER_REWARDED_PLACEMENT},
                                               {30.0, true, LevelCompleteScreen::OFFER_REWARDED_PLACEMENT}});
    ui_->OpenScreen(GameScreenType::LevelComplete);
    Frames(600);
    EXPECT_TRUE(Must(screen_->offer.holder.get()).activeSelf());
    EXPECT_FALSE(Must(screen_->stats.holder.get()).activeSelf());
    EXPECT_EQ(screen_->offerGearData, Gear("Katana"));
    EXPECT_FALSE(Must(screen_->victory.continueButtonCanvasGroup.get()).gameObject()->activeSelf());
    EXPECT_GE(Must(screen_->offer.continueButtonCanvasGroup.get()).alpha(), 1.0f)
        << "faded in without the delay";
    // White is the mark's look while no advertisement can be shown; the same image takes the
    // tinted colour once one is available, without the panel being opened again.
    EXPECT_EQ(Must(screen_->offer.keepAdIcon.get()).color, engine::Color::white());
    Frames(1300);
    EXPECT_EQ(Must(screen_->offer.keepAdIcon.get()).color, engine::Color::FromBytes(255, 172, 244, 255));
}

}  // namespace
