// The developer panel: who may open it, its time freeze, its shortcuts and their actions, the
// overlay texts.
#include "game/ui/debug/debug_panel.hpp"

#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/platform/application.hpp"
#include "engine/ui/text.hpp"
#include "game/core/save/save.hpp"
#include "game/levels/environments/environment_manager.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/ui/screens/mystery_box_screen.hpp"
#include "screens_fixture.hpp"

namespace {

using engine::Key;
using game::DebugPanel;
using game::GameScreenType;
using game::Save;
using testing_support::Must;

class DebugPanelTest : public screens_test::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        DebugPanel::debugBuild = true;  // whatever this build is; a release build has its own test
        mysteryBox_ = AddScreen<game::MysteryBoxScreen>(GameScreenType::MysteryBox, "MysteryBox");
        engine::SceneObject* object = Create("DebugPanel", root_->transform());
        object->SetActive(false);
        panel_ = object->AddComponent<DebugPanel>();
        panel_->panel = Create("Panel", object->transform());
        panel_->popups = Create("Popups", object->transform());
        panel_->skipToLevelWindow = Create("SkipToLevel", panel_->popups->transform());
        auto text = [this, object](const char* name) {
            return Create(name, object->transform())->AddComponent<engine::Text>();
        };
        panel_->gameVersionText = text("Version");
        panel_->fpsText = text("Fps");
        panel_->timerText = text("Timer");
        panel_->infoText = text("Info");
        panel_->skipToLevelLevelNumberText = text("SkipNumber");
        object->SetActive(true);
        MakeRoot()->debugPanel = panel_;
        player_ = MakePlayer();
        input_ = &engine_->GetSystem<engine::Input>().UseSource<engine::ScriptedInput>();
        Frames(1);
    }

    // The keys go down together for a frame, then come up.
    void Press(std::vector<Key> keys) {
        for (Key key : keys) input_->KeyDown(key);
        input_->Wait(1);
        for (Key key : keys) input_->KeyUp(key);
        Frames(2);
    }

    bool PanelShown() const { return Must(panel_->panel.get()).activeSelf(); }

    game::EnvironmentManager* MakeEnvironments(int start, int length) {
        auto* environments = Create("Environments")->AddComponent<game::EnvironmentManager>();
        environments->levelCurrentEnvironmentStart = start;
        environments->levelCurrentEnvironmentLength = length;
        return environments;
    }

    DebugPanel* panel_ = nullptr;
    game::MysteryBoxScreen* mysteryBox_ = nullptr;
    game::Player* player_ = nullptr;
    engine::ScriptedInput* input_ = nullptr;
};

TEST_F(DebugPanelTest, InAReleaseBuildOnlyTheRemoteFlagLetsThePanelOpenAndTheShortcutsAct) {
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        DebugPanel::debugBuild = false;
        Remote({{"debugPanelEnabled", flag}});
        panel_->fastForwardEnabled = false;
        engine::Time::SetTimeScale(1.0f);
        EXPECT_EQ(DebugPanel::CantBeEnabled(), flag == 0);

        panel_->OpenPanel(false);
        EXPECT_EQ(PanelShown(), flag == 1);
        EXPECT_EQ(DebugPanel::isPanelOpened, flag == 1);
        panel_->ClosePanel();

        Save::gameData().money = 100;
        Press({Key::F});  // fast forward
        EXPECT_EQ(engine::Time::timeScale(), flag == 1 ? 3.0f : 1.0f);
        Press({Key::G});  // invulnerability
        EXPECT_EQ(DebugPanel::godModeEnabled, flag == 1);
        DebugPanel::godModeEnabled = false;
        Press({Key::Z});  // suicide
        EXPECT_EQ(Must(player_->health.get()).isAlive, flag == 0);
        Press({Key::T});  // the panel
        EXPECT_EQ(PanelShown(), flag == 1);
        panel_->ClosePanel();
        manager_->restarting = true;      // the reload is not played here
        Press({Key::LeftShift, Key::R});  // wipe the saves
        EXPECT_EQ(Save::gameData().money, flag == 1 ? 0 : 100);
        Must(player_->health.get()).isAlive = true;
    }
}

TEST_F(DebugPanelTest, OpeningFreezesTimeOnlyWhenAskedAndClosingGivesItBack) {
    engine::Time::SetTimeScale(0.5f);
    panel_->OpenPanel(false);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    engine::Time::SetTimeScale(0.75f);  // the game changed it meanwhile
    panel_->ClosePanel();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.75f);

    Must(panel_->popups.get()).SetActive(true);
    panel_->OpenPanel(true);
    EXPECT_FALSE(Must(panel_->popups.get()).activeSelf());
    Frames(10);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    panel_->ClosePanel();
    EXPECT_EQ(engine::Time::timeScale(), 0.75f);
    EXPECT_FALSE(DebugPanel::isPanelOpened);
}

TEST_F(DebugPanelTest, ARestartAsksTheGameForItsReload) {
    // The reload may already have replaced the game's manager.
    const engine::Ref<game::GameManager> manager(manager_);
    Press({Key::R});
    EXPECT_TRUE(!manager || manager->restarting);
}

TEST_F(DebugPanelTest, AFastForwardOutlastsARestartUntilFIsPressedAgain) {
    Press({Key::F});
    EXPECT_TRUE(panel_->fastForwardEnabled);
    EXPECT_EQ(engine::Time::timeScale(), 3.0f);
    // The restart closes the panel, which never opened: the time it gives back is not its own.
    // (The reload itself, not played here, starts the new scene at 1.)
    manager_->restarting = true;
    Press({Key::R});
    EXPECT_EQ(engine::Time::timeScale(), 3.0f);
    Press({Key::F});
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(DebugPanelTest, WithTheLeftShiftHeldOnlyTheFirstThreeShortcutsAreTested) {
    MakeEnvironments(0, 3);
    struct Case {
        std::vector<Key> keys;
        int level;  // saved afterwards, from 0
        float timeScale;
    };
    const Case cases[] = {
        {{Key::LeftShift, Key::S}, 3, 1.0f},  // the next environment, not the next level
        {{Key::S}, 1, 1.0f},
        {{Key::LeftShift, Key::F}, 0, 1.0f},  // not tested with Shift
        {{Key::F}, 0, 3.0f},
    };
    for (const Case& c : cases) {
        Save::gameData().currentLevel = 0;
        panel_->fastForwardEnabled = false;
        engine::Time::SetTimeScale(1.0f);
        manager_->restarting = true;  // the restart itself is not played here
        Press(c.keys);
        EXPECT_EQ(Save::gameData().currentLevel, c.level);
        EXPECT_EQ(engine::Time::timeScale(), c.timeScale);
    }
}

TEST_F(DebugPanelTest, OfKeysPressedTogetherOnlyTheFirstInTheTableActs) {
    Press({Key::G, Key::F});
    EXPECT_EQ(engine::Time::timeScale(), 3.0f);
    EXPECT_FALSE(DebugPanel::godModeEnabled);
    Press({Key::G});
    EXPECT_TRUE(DebugPanel::godModeEnabled);
}

TEST_F(DebugPanelTest, EnvironmentJumpsLandOnTheNextRunsFirstOrThePreviousRunsLastLevel) {
    struct Case {
        int start, length, level;
        bool next;
        int expected;
    };
    const Case cases[] = {
        {0, 3, 0, true, 3},  {0, 3, 2, true, 3},  {3, 2, 3, false, 2},
        {3, 2, 4, false, 2}, {0, 3, 1, false, 0},  // no run before the first: the first level
    };
    game::EnvironmentManager* environments = MakeEnvironments(0, 0);
    manager_->restarting = true;
    for (const Case& c : cases) {
        environments->levelCurrentEnvironmentStart = c.start;
        environments->levelCurrentEnvironmentLength = c.length;
        Save::gameData().currentLevel = c.level;
        c.next ? panel_->NextEnvironment() : panel_->PreviousEnvironment();
        EXPECT_EQ(Save::gameData().currentLevel, c.expected) << c.start << " " << c.level;
    }
}

TEST_F(DebugPanelTest, TheSkipWindowCountsFromTheSavedLevelAndGoesThere) {
    manager_->restarting = true;
    panel_->OpenSkipToLevelWindow();
    EXPECT_TRUE(Must(panel_->skipToLevelWindow.get()).activeSelf());
    EXPECT_TRUE(Must(panel_->popups.get()).activeSelf());
    EXPECT_EQ(Must(panel_->skipToLevelLevelNumberText.get()).text(), "1");
    panel_->PrevLevelSkipToLevelWindow();
    EXPECT_EQ(panel_->skipToLevelWindowLevelNumber, 0);
    EXPECT_EQ(Must(panel_->skipToLevelLevelNumberText.get()).text(), "1");
    for (int i = 0; i < 4; ++i) panel_->NextLevelSkipToLevelWindow();
    EXPECT_EQ(Must(panel_->skipToLevelLevelNumberText.get()).text(), "5");
    Save::gameData().currentCheckpoint = 2;
    panel_->GoToLevelSkipToLevelWindow();
    EXPECT_EQ(Save::gameData().currentLevel, 4);
    EXPECT_EQ(Save::gameData().currentCheckpoint, 0);
    EXPECT_FALSE(Must(panel_->popups.get()).activeSelf());
}

TEST_F(DebugPanelTest, TheOverlayTextsAndTheVersionLine) {
    EXPECT_EQ(Must(panel_->gameVersionText.get()).text(),
              std::string("Game Version - ") + engine::Application::Version());
    EXPECT_FALSE(Must(panel_->timerText.get()).gameObject()->activeSelf());
    panel_->ToggleTimer();
    panel_->ToggleFPS();
    EXPECT_TRUE(Must(panel_->timerText.get()).gameObject()->activeSelf());

    Frames(1, 0.25f);
    panel_->timerStartTime = engine::Time::time();
    Frames(301, 0.25f);  // 1 min 15.25 s
    EXPECT_EQ(Must(panel_->timerText.get()).text(), "75.250");
    EXPECT_EQ(Must(panel_->fpsText.get()).text(), "4");

    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case& c :
         {Case{0.0f, "0.000"}, Case{0.0625f, "0.063"}, Case{59.9995f, "60.000"}, Case{3600.5f, "3600.500"}})
        EXPECT_EQ(DebugPanel::TimerText(c.seconds), c.text) << c.seconds;
}

TEST_F(DebugPanelTest, KillingThePatternsEnemiesReachesInactiveOnesAndSparesTheNextPattern) {
    auto* levels = Create("Levels")->AddComponent<game::LevelManager>();
    auto pattern = [this](const char* name) {
        engine::SceneObject* object = Create(name);
        object->SetActive(false);
        return object->AddComponent<game::Pattern>();
    };
    auto pawn = [this](const char* name, engine::Transform* parent, bool active) {
        engine::SceneObject* object = Create(name, parent);
        object->SetActive(active);
        return object->AddComponent<game::PawnHealth>();
    };
    game::Pattern* current = pattern("Current");
    game::Pattern* next = pattern("Next");
    game::PawnHealth* turret = pawn("Turret", current->transform(), false);
    engine::Transform* group = Create("Wave", current->transform())->transform();
    game::PawnHealth* soldier = pawn("Soldier", group, true);
    game::PawnHealth* nextSoldier = pawn("Soldier", next->transform(), true);
    levels->currentPattern = current;

    Press({Key::K});
    EXPECT_FALSE(turret->isAlive);
    EXPECT_FALSE(soldier->isAlive);
    EXPECT_TRUE(nextSoldier->isAlive);
    EXPECT_TRUE(Must(player_->health.get()).isAlive);
}

TEST_F(DebugPanelTest, TheInformationLineFollowsTheCurrentPattern) {
    auto* levels = Create("Levels")->AddComponent<game::LevelManager>();
    engine::SceneObject* object = Create("Pattern");
    object->SetActive(false);
    auto* pattern = object->AddComponent<game::Pattern>();
    auto data = std::make_shared<game::PatternData>();
    data->SetName("ForwardBasic");
    pattern->data = data;
    // The panel listens from its start, once the level service is up.
    engine::Destroy(panel_->gameObject());
    Frames(1);
    panel_ = nullptr;
    engine::SceneObject* fresh = Create("DebugPanel", root_->transform());
    auto* panel = fresh->AddComponent<DebugPanel>();
    panel->infoText = Create("Info", fresh->transform())->AddComponent<engine::Text>();
    Frames(1);
    levels->SetCurrentPattern(*pattern);
    EXPECT_EQ(Must(panel->infoText.get()).text(), "ForwardBasic");
}

TEST_F(DebugPanelTest, TheMysteryRewardFollowsTheRankUpRules) {
    struct Case {
        const char* table;
        int rank;
        std::vector<std::string> unlocked;
        std::vector<std::string> skipped;
        const char* item;  // null for coins alone
    };
    const Case cases[] = {
        {R"({"offersRankupGear": [{"i": "Katana"}]})", 0, {}, {}, "Katana"},
        {R"({"offersRankupGear": [{"i": "Katana"}]})", 0, {"Katana"}, {}, nullptr},  // unlocked
        {R"({"offersRankupGear": [{"i": "Nothing"}]})", 0, {}, {}, nullptr},         // not in the catalogue
        {R"({"offersRankupGear": [{"i": "Katana"}]})", 1, {}, {"Rifle", "Katana"}, "Rifle"},  // beyond
        {R"({"offersRankupGear": [{"i": "Katana"}]})", 5, {"Rifle"}, {"Rifle"}, nullptr},
        {"not JSON", 5, {}, {"Rifle"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table + std::string(" rank ") + std::to_string(c.rank));
        Remote({{"offersRankupGear", c.table},
                {"offersRankupFirstCoinReward", 30},
                {"offersRankupCoinRewardIncrement", 25}});
        Save::gameData().currentRank = c.rank;
        Save::itemData().unlockedGear = c.unlocked;
        Save::itemData().skippedMysteryBoxRewards = c.skipped;
        mysteryBox_->rewardItem = nullptr;
        panel_->MysteryReward();
        EXPECT_EQ(mysteryBox_->rewardItem, c.item ? Gear(c.item) : nullptr);
        EXPECT_EQ(mysteryBox_->coinAmount, 30 + 25 * c.rank);
        EXPECT_FALSE(mysteryBox_->skippedRewardSequence);
        EXPECT_TRUE(mysteryBox_->forAd);
        EXPECT_EQ(Save::gameData().currentRank, c.rank + 1);
        EXPECT_EQ(ui_->CurrentGameScreen(), mysteryBox_);
    }
}

TEST_F(DebugPanelTest, UnlockingAllItemsSavesEveryGearKey) {
    manager_->restarting = true;
    panel_->UnlockAllItems();
    EXPECT_TRUE(Save::itemData().IsGearUnlocked("Katana"));
    EXPECT_TRUE(Save::itemData().IsGearUnlocked("Rifle"));
    EXPECT_EQ(ReadDataJson("ItemSaveData.json")["unlockedGear"].size(), 2u);
}

}  // namespace
