#include "game/ui/screens/game_over_screen.hpp"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/sdk/sdk_script.hpp"
#include "engine/ui/text.hpp"
#include "game/core/records/level_data.hpp"
#include "game/core/records/pattern_data.hpp"
#include "game/core/save/save.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "screens_fixture.hpp"

namespace {

using game::GameScreenType;
using game::PatternType;
using game::Save;
using testing_support::Must;

constexpr const char* OFFERS = R"({"reviveWeaponOffers": [{"i": "Katana"}, {"i": "Rifle"}, {"i": "Rifle"}]})";

class GameOverTest : public screens_test::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        screen_ = AddScreen<game::GameOverScreen>(GameScreenType::GameOver, "GameOver");
        screen_->reviveHolder = Create("Revive", screen_->transform());
        screen_->tryAgainButton = Create("TryAgain", screen_->transform());
        screen_->popupText = Create("Popup", screen_->transform())->AddComponent<engine::Text>();
        AddScreen(GameScreenType::Gameplay, "Gameplay");
        MakeRoot();
        player_ = MakePlayer();
        levels_ = Create("LevelManager")->AddComponent<game::LevelManager>();
        Save::itemData().reviveWeaponOfferIndex = 5;
    }

    // A level of a forward and a boss pattern; the player dies on the one given.
    void Level(PatternType diedOn, bool revivePoints) {
        auto data = std::make_shared<game::LevelData>();
        for (PatternType type : {PatternType::Forward, PatternType::Boss}) {
            auto pattern = std::make_shared<game::PatternData>();
            pattern->type = type;
            data->patternDatas.push_back(pattern);
        }
        auto* level = Create("Level")->AddComponent<game::Level>();
        level->data = data;
        levels_->currentLevel = level;
        auto* pattern = Create("Pattern")->AddComponent<game::Pattern>();
        pattern->data = diedOn == PatternType::Boss ? data->patternDatas[1] : data->patternDatas[0];
        if (revivePoints) {
            engine::SceneObject* point = Create("RevivePoint");
            point->transform()->SetPosition({3.0f, 0.0f, 40.0f});
            pattern->revivePoints.emplace_back(point->transform());
        }
        levels_->currentPattern = pattern;
    }

    void Die() {
        manager_->GameOver();
        Frames(10);
    }
    bool ReviveShown() const { return Must(screen_->reviveHolder.get()).activeSelf(); }
    bool RestartShown() const { return Must(screen_->tryAgainButton.get()).activeSelf(); }
    std::vector<engine::SdkCall> Calls(const std::string& name) {
        std::vector<engine::SdkCall> found;
        for (const engine::SdkCall& call : sdk().calls().calls()) {
            if (call.name == name) found.push_back(call);
        }
        return found;
    }

    game::GameOverScreen* screen_ = nullptr;
    game::Player* player_ = nullptr;
    game::LevelManager* levels_ = nullptr;
};

struct DeathCase {
    const char* what;
    PatternType diedOn;
    bool revivePoints;
    const char* offers;
    bool revive;
};

class GameOverDeathTest : public GameOverTest, public testing::WithParamInterface<DeathCase> {};

TEST_P(GameOverDeathTest, OffersAReviveOrARestartAndReportsTheFailureOnceWithoutARevive) {
    const DeathCase& c = GetParam();
    Remote({{"reviveWeaponOffers", c.offers}});
    Level(c.diedOn, c.revivePoints);
    manager_->StartGame();
    Die();
    EXPECT_EQ(ui_->CurrentGameScreen(), screen_);
    EXPECT_EQ(ReviveShown(), c.revive);
    EXPECT_EQ(RestartShown(), !c.revive);
    EXPECT_EQ(Calls("trackLevelFailed").size(), c.revive ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Deaths, GameOverDeathTest,
    testing::Values(DeathCase{"boss pattern with revive points", PatternType::Boss, true, OFFERS, true},
                    DeathCase{"no offer list", PatternType::Boss, true, "", false},
                    DeathCase{"an offer list that is not JSON", PatternType::Boss, true,
                              "{\"reviveWeaponOffers\": [", false},
                    DeathCase{"an unknown gear", PatternType::Boss, true,
                              R"({"reviveWeaponOffers": [{"i": "Nothing"}]})", false},
                    DeathCase{"no revive points", PatternType::Boss, false, OFFERS, false},
                    DeathCase{"a forward pattern", PatternType::Forward, true, OFFERS, false}));

TEST_F(GameOverTest, AnOfferListThatIsNotJsonIsLoggedAndGivesNoRevive) {
    Remote({{"reviveWeaponOffers", "{\"reviveWeaponOffers\": ["}});
    Level(PatternType::Boss, true);
    screen_->SetupRevive();
    EXPECT_FALSE(screen_->ReviveReady);
    EXPECT_FALSE(screen_->offersData.has_value());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "reviveWeaponOffers could not be read"));
}

TEST_F(GameOverTest, DecliningTheReviveReportsTheFailureAndReloads) {
    Remote({{"reviveWeaponOffers", OFFERS}});
    Level(PatternType::Boss, true);
    Save::gameData().currentLevel = 3;
    manager_->StartGame();
    Die();
    ASSERT_TRUE(ReviveShown());
    screen_->SkipButton();
    std::vector<engine::SdkCall> failed = Calls("trackLevelFailed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].args["level"], 4);
    EXPECT_EQ(failed[0].args["score"], 0);
    std::vector<engine::SdkCall> interstitials = Calls("showInterstitial");
    ASSERT_EQ(interstitials.size(), 1u);
    EXPECT_EQ(interstitials[0].args["placement"], "ad_interstitial_level_failed");
}

TEST_F(GameOverTest, TakingTheReviveBringsThePlayerBackWithTheOfferedWeaponOnce) {
    Remote({{"reviveWeaponOffers", OFFERS}});
    Level(PatternType::Boss, true);
    manager_->StartGame();
    EXPECT_EQ(Save::itemData().reviveWeaponOfferIndex, 0);  // past the end of three offers
    EXPECT_EQ(screen_->gearData, Gear("Katana"));
    Die();
    screen_->ReviveButton();
    Frames(90);

    EXPECT_EQ(manager_->gameState, game::GameState::Gameplay);
    EXPECT_TRUE(Must(player_->health.get()).isAlive);
    EXPECT_EQ(Must(player_->inventory.get()).storedMeleeWeapon.get(), Gear("Katana"));
    EXPECT_EQ(player_->transform()->position(), engine::Vector3(3.0f, 0.0f, 40.0f));
    EXPECT_EQ(ui_->CurrentGameScreen(), ui_->GetScreen(GameScreenType::Gameplay));
    EXPECT_EQ(Save::itemData().reviveWeaponOfferIndex, 1);
    EXPECT_TRUE(screen_->playerRevived);
    EXPECT_TRUE(Calls("trackLevelFailed").empty());

    Die();  // the run's revive is used: a restart only, and the failure is reported
    EXPECT_FALSE(ReviveShown());
    EXPECT_TRUE(RestartShown());
    EXPECT_EQ(Calls("trackLevelFailed").size(), 1u);
}

TEST_F(GameOverTest, AReviveAdvertisementThatFailsLeavesTheScreenWithAMessage) {
    Remote({{"reviveWeaponOffers", OFFERS}});
    engine::SdkScript failing;
    failing.initializationDelay = 0.0;
    failing.rewardedDefault = engine::RewardedOutcome::Failed;
    sdk().SetScript(failing);
    Level(PatternType::Boss, true);
    manager_->StartGame();
    Die();
    screen_->ReviveButton();
    Frames(3);
    EXPECT_EQ(Must(screen_->popupText.get()).text(), "Ad unavailable");
    EXPECT_EQ(manager_->gameState, game::GameState::GameOver);
    EXPECT_EQ(Save::itemData().reviveWeaponOfferIndex, 0);
}

}  // namespace
