// The game flow on the shipped game scene: its load sequence with the real services, play,
// game over, revive, level completion, and time-scale changes under a pause.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_loader.hpp"
#include "engine/assets/content_catalogue.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/services/sdk_wait.hpp"
#include "game/levels/checkpoints/checkpoint.hpp"
#include "game/levels/environments/environment_manager.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/missions/mission_manager.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/player/player.hpp"
#include "game/ui/offers/weapon_offer_screen.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/level_complete_screen.hpp"
#include "support/game/services_fixture.hpp"
#include "support/math_expect.hpp"
#include "support/must.hpp"

namespace {

using game::GameManager;
using game::GameState;
using game::Save;
using testing_support::Must;

// Runs the shipped game scene frame by frame with the services live and checks the flow from
// loading to level completion. A test first writes its save files and edits the remote values,
// then brings the scene up, because the load is what reads them. It then drives the game manager
// and advances frames, and judges the outcome by the game state, the save data, the time scale,
// the log and the recorded SDK calls. Waits are given in frames at 60 to the second. Static state
// outlives a fixture, so it is reset both before and after each test.
class GameSceneTest : public testing_support::ServicesTest {
  protected:
    // The base fixture is set up first, then the level and environment statics are cleared. The
    // shipped tuning is parsed again for each test, so one test's edits to remote_ do not reach
    // the next.
    void SetUp() override {
        ServicesTest::SetUp();
        Forget();
        std::ifstream shipped(engine::ContentDirectory() / "remote-config.json");
        remote_ = nlohmann::json::parse(shipped);
    }
    // The statics are cleared after the base teardown, so anything written to them while the
    // services shut down is dropped too.
    void TearDown() override {
        ServicesTest::TearDown();
        Forget();
    }
    static void Forget() {
        game::LevelManager::ResetStatics();
        game::EnvironmentManager::ResetStatics();
    }

    // The shipped scene brought up to its main menu.
    void BringUp(int frames = 240) {
        // The values go in before the scene is loaded, so the load already sees them. The default
        // of 240 frames gives it four seconds to reach the menu.
        SetRemoteValues(remote_);
        engine_->GetSystem<engine::AssetLoader>().LoadScene(GameManager::GAME_SCENE);
        Frames(frames);
    }
    GameManager& manager() { return Must(GameManager::I); }
    game::Player& player() { return Must(game::Player::I); }
    bool ControlsOn() { return Must(player().GetComponent<game::PlayerControls>()).enabled(); }
    // Returns the names of the recorded SDK calls that begin with "track". Calling rfind with
    // position 0 can match only at the start of the name, so it serves as a prefix test.
    std::vector<std::string> Calls() {
        std::vector<std::string> names;
        for (const engine::SdkCall& call : engine_->GetSystem<engine::QuorvKit>().calls().calls()) {
            if (call.name.rfind("track", 0) == 0) names.push_back(call.name);
        }
        return names;
    }
    // Started play (through the first level's intro), past the start wait.
    void Play() {
        BringUp();
        manager().StartGame();
        // The limit of 20 * 60 frames, or 20 seconds, keeps a cutscene that does not end from
        // hanging the run. The loop then simply stops, and the caller's own checks fail.
        for (int frame = 0; manager().gameState == GameState::Cutscene && frame < 20 * 60; ++frame) Frames(1);
        // The controls come on a second after the level starts, and 70 frames is just past that.
        Frames(70);
    }

    // The shipped tuning, open to edits by a test. BringUp hands it over, so a change made after
    // that call has no effect on the running scene.
    nlohmann::json remote_;
};

TEST_F(GameSceneTest, TheLoadBringsTheSavedLevelUpToTheMainMenuWithThePlayerAndItsControlsOff) {
    // Levels are counted from 0, so this save stands at the second level, which opens on the plain
    // main menu and not on the first level's intro.
    WriteDataFile("SaveData.json", R"({"version": "1.0.1", "currentLevel": 1})");
    BringUp();
    EXPECT_EQ(manager().gameState, GameState::MainMenu);
    const game::Level& level = Must(Must(game::LevelManager::I).currentLevel.get());
    EXPECT_EQ(Must(level.data.get()).levelIndex, 1);
    EXPECT_EQ(player().gameObject()->name(), "Player");
    EXPECT_FALSE(ControlsOn());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameSceneTest, SavedVolumesHoldFromTheFirstFrameWhileTheSdkIsStillComing) {
    // The unmuted round is the control: it proves that something is audible in this stretch of
    // time, without which the silence of the muted round would prove nothing.
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "on");
        // Drops the settings held from the round before, so that each round reads the file written
        // just below.
        Save::ResetStatics();
        WriteDataFile("Settings.json", muted
                                           ? R"({"version": "1.0.1", "soundMuted": true, "musicMuted": true})"
                                           : R"({"version": "1.0.1"})");
        SetRemoteValues(remote_);
        engine::SdkScript script;
        // The SDK answers after one second and the loop covers 60 frames, so the volumes are
        // sampled while it is still being waited for.
        script.initializationDelay = 1.0;
        engine_->GetSystem<engine::QuorvKit>().SetScript(script);
        engine_->GetSystem<engine::AssetLoader>().LoadScene(GameManager::GAME_SCENE);
        // Keeps the peak over all frames and sources, so a single audible frame is enough to fail
        // the muted round.
        float loudest = 0.0f;
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            for (const engine::AudioSource* source : engine_->FindObjectsOfType<engine::AudioSource>())
                loudest = std::max(loudest, source->audibleVolume());
        }
        if (muted) {
            EXPECT_EQ(loudest, 0.0f) << "heard before the SDK answered";
        } else {
            EXPECT_GT(loudest, 0.0f) << "the menu's ambience plays from the start";
        }
    }
}

TEST_F(GameSceneTest, ASavedLevelWithoutPatternsIsLoggedAndLevelZeroLoadsWithoutTheSavedCheckpoint) {
    // Emptying the list of random levels leaves level 12 with nothing to build from, which forces
    // the fallback.
    remote_["progressionRandomLevels"] = nlohmann::json::object({{"randomLevels", nlohmann::json::array()}});
    WriteDataFile(
        "SaveData.json",
        R"({"version": "1.0.1", "currentLevel": 12, "currentCheckpoint": 2, "overallCheckpoint": 5})");
    BringUp();
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "Level 12 yields no patterns; loading level 0 instead"));
    EXPECT_EQ(manager().gameState, GameState::MainMenuIntro) << "the first level opens on its intro";
    EXPECT_EQ(Must(Must(Must(game::LevelManager::I).currentLevel.get()).data.get()).levelIndex, 0);
    ASSERT_NE(game::Player::I, nullptr);
    const Save::GameSaveData& progress = Save::gameData();
    EXPECT_EQ(progress.currentLevel, 12) << "the saved level stays for a later load";
    // A checkpoint belongs to the level it was reached in, so it cannot carry over to level 0. Its
    // share also leaves the overall count: 5 saved, less the 2 of the abandoned level, gives 3.
    EXPECT_EQ(progress.currentCheckpoint, 0);
    EXPECT_EQ(progress.overallCheckpoint, 3);
    // Read back from disk, to show that the reset was saved and not just made in memory.
    EXPECT_EQ(ReadDataJson("SaveData.json")["currentCheckpoint"], 0);
}

TEST_F(GameSceneTest, TheLoadWaitsForASlowSdkBeforeReadingTheSavesAndGoesOnAtTheTimeLimitWithAWarning) {
    WriteDataFile("SaveData.json", R"({"version": "1.0.1", "money": 40})");
    struct Case {
        double ready;
        float limit;
        bool warned;
    };
    // In the first case the SDK is ready at 1.5 seconds, well inside a limit of 10. In the second
    // it does not come in any practical time, so the limit of 2 seconds ends the wait and the
    // warning is expected.
    for (const Case& c : {Case{1.5, 10.0f, false}, Case{1e9, 2.0f, true}}) {
        SCOPED_TRACE(c.ready);
        Save::ResetStatics();
        game::SdkWait::SetTimeLimit(c.limit);
        SetRemoteValues(remote_);
        engine::SdkScript script;
        script.initializationDelay = c.ready;
        engine_->GetSystem<engine::QuorvKit>().SetScript(script);
        // Starts each round with an empty log, so the check for the warning cannot be met by an
        // earlier message.
        engine::Log::Clear();
        engine_->GetSystem<engine::AssetLoader>().LoadScene(GameManager::GAME_SCENE);
        // One second in, both cases are still waiting. The 120 frames further down bring the total
        // to three seconds, past the 1.5 of the first case and the 2 of the second.
        Frames(60);
        EXPECT_EQ(Save::gameData().money, 0) << "the saves wait for the SDK";
        // In the second round this also shows that the player of the first round went away with
        // its scene.
        EXPECT_EQ(game::Player::I, nullptr);
        Frames(120);
        EXPECT_EQ(Save::gameData().money, 40);
        EXPECT_EQ(engine::Log::Contains(engine::LogLevel::Warning, "not initialised after 2 s"), c.warned);
    }
}

// From the boot scene, as the game starts: the level tables are read when the game scene
// comes up after the boot's wait.
TEST_F(GameSceneTest, AnSdkThatNeverAnswersLeavesTheGameOnTheShippedTuningUntilItDelivers) {
    game::SdkWait::SetTimeLimit(1.0f);
    // The SDK holds this value from the start but does not deliver it yet. The 7 must therefore
    // stay unseen until the last part of the test.
    SetRemoteValues({{"checkpointCoinOffer", 7}});
    engine::SdkScript never;
    never.initializationDelay = 1e9;
    engine_->GetSystem<engine::QuorvKit>().SetScript(never);
    engine_->GetSystem<engine::AssetLoader>().LoadScene("Boot");
    // Half a second, which is half of the time limit, so the boot is still waiting.
    Frames(30);
    EXPECT_EQ(game::GameConfig().progressionRandomLevelSequences, "")
        << "the built-in defaults while it waits";

    // Six more seconds cover the rest of the wait and the loading of the game scene after it.
    Frames(360);
    const std::string shippedSequences = remote_["progressionRandomLevelSequences"];
    EXPECT_EQ(game::GameConfig().progressionRandomLevelSequences, shippedSequences);
    EXPECT_EQ(game::GameConfig().checkpointCoinOffer, 100)
        << "a key the shipped tuning lacks keeps its default";
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Warning, "going on with the built-in and shipped tuning"));
    ASSERT_NE(game::GameManager::I, nullptr);
    EXPECT_EQ(manager().gameState, GameState::MainMenuIntro) << "the first level opens on its intro";
    EXPECT_NE(game::Player::I, nullptr) << "the shipped levels load";

    engine::SdkScript late;
    late.initializationDelay = 0.0;
    // No frame runs between this call and the checks, so the delivered values have to show the
    // next time the configuration is read.
    engine_->GetSystem<engine::QuorvKit>().SetScript(late);
    EXPECT_EQ(game::GameConfig().checkpointCoinOffer, 7) << "delivered values win once they come";
    EXPECT_EQ(game::GameConfig().progressionRandomLevelSequences, "");
}

// A clean shipped run has nothing to warn of: its mission cards, opened at the start, find
// the icon of every mission of the shipped tuning.
TEST_F(GameSceneTest, TheShippedSceneComesUpWithoutAWarningAndFindsEveryMissionIcon) {
    BringUp();
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
    const game::MissionManager& missions = Must(game::MissionManager::I);
    ASSERT_TRUE(missions.missions);
    // "mystery" is not taken from the mission list, so it is added by hand to have its icon looked
    // up as well.
    std::vector<std::string> keys = {"mystery"};
    for (const game::Mission& mission : *missions.missions) keys.push_back(mission.i);
    for (const std::string& key : keys) EXPECT_NE(missions.GetMissionIcon(key), nullptr) << key;
    // The warnings are counted again after the lookups. A key without an icon may still return a
    // fallback picture, which is not null, so the check above does not prove on its own that the
    // right icon was found.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0u) << "no key took the fallback";
}

// The player of a level resumed at its checkpoint stands in the checkpoint's pattern: the
// chunks it passes while the level loads are not played, so none is reported before the
// level's start, and the one it starts in is reported once.
TEST_F(GameSceneTest, ALevelResumedAtItsCheckpointReportsItsChunksAfterItsStartOnce) {
    WriteDataFile(
        "SaveData.json",
        R"({"version": "1.0.1", "currentLevel": 2, "currentCheckpoint": 1, "overallCheckpoint": 1})");
    BringUp();
    manager().StartGame();
    Frames(70);
    std::vector<std::string> reports;
    // Keeps the level and chunk reports together with their arguments, in the order they were
    // recorded. Comparing the whole list then checks order, content and the absence of repeats in
    // one step.
    for (const engine::SdkCall& call : engine_->GetSystem<engine::QuorvKit>().calls().calls()) {
        if (call.name.starts_with("trackLevel") || call.name.starts_with("trackChunk"))
            reports.push_back(call.name + call.args.dump());
    }
    // The saved level 2 is reported as 3, because the reports count levels from 1 while the save
    // counts from 0.
    EXPECT_EQ(reports,
              (std::vector<std::string>{R"(trackLevelStarted{"level":3})",
                                        R"(trackChunkStarted{"name":"CheckpointBasic","number":3})"}));
}

// The shipped first level opens on its intro: play raises the intro, whose clips end it, and
// only then does the level start.
TEST_F(GameSceneTest, StartGameWithAnIntroCutsceneRaisesItsEventAndPlaysOnlyWhenTheCutsceneCallsBack) {
    BringUp();
    EXPECT_TRUE(manager().introCutscene);
    EXPECT_EQ(manager().gameState, GameState::MainMenuIntro);
    int intros = 0;
    // The handler is added before StartGame, since the event is raised during that call and the
    // count is checked straight after it.
    game::EventManager::onIntroCutsceneEvent().Add([&] { ++intros; });
    manager().StartGame();
    EXPECT_EQ(intros, 1);
    EXPECT_EQ(manager().gameState, GameState::Cutscene);
    EXPECT_FALSE(ControlsOn());
    // Fetches the calls anew on each use, so the same lambda gives the count before and after the
    // cutscene.
    const auto levelStarted = [&] {
        const std::vector<std::string> calls = Calls();
        return std::count(calls.begin(), calls.end(), "trackLevelStarted");
    };
    EXPECT_EQ(levelStarted(), 0);

    int frames = 0;
    while (manager().gameState == GameState::Cutscene && frames < 20 * 60) {
        Frames(1);
        ++frames;
    }
    // The cutscene must last over 180 frames, or three seconds. One that was skipped or ended at
    // once would also reach Gameplay, and this bound tells the two apart.
    EXPECT_GT(frames, 3 * 60) << "the intro's clips play first";
    EXPECT_EQ(intros, 1);
    EXPECT_EQ(manager().gameState, GameState::Gameplay);
    EXPECT_EQ(levelStarted(), 1);
    // The loop stops on the first frame seen outside the cutscene, so this looks at the very start
    // of the one second wait.
    EXPECT_FALSE(ControlsOn()) << "the controls wait a second";
    Frames(70);
    EXPECT_TRUE(ControlsOn());
}

TEST_F(GameSceneTest, ADeathWithinTheStartWaitKeepsTheControlsOff) {
    BringUp();
    manager().StartGame();
    Frames(20);
    manager().GameOver();
    Frames(60);
    EXPECT_EQ(manager().gameState, GameState::GameOver);
    EXPECT_FALSE(ControlsOn());
}

TEST_F(GameSceneTest, GameOverRefusesCompletionAndARevivedPlayerCanStillFinishTheLevel) {
    Play();
    // A reference to the live save data, not a copy, so the later checks through it see what
    // completion has written.
    Save::GameSaveData& progress = Save::gameData();
    // Money collected in a level is held by the level manager and reaches the save on completion.
    // The 25 must stay out of the save through the game over and arrive after the revive, taking
    // it from 0 to 25.
    Must(game::LevelManager::I).moneyCollected = 25;
    manager().GameOver();
    EXPECT_FALSE(manager().LevelComplete());
    // A few frames are run so that a completion that was merely put off would show up here.
    Frames(5);
    EXPECT_EQ(manager().gameState, GameState::GameOver);
    EXPECT_EQ(progress.currentLevel, 0);
    EXPECT_EQ(progress.money, 0);

    manager().RevivePlayer();
    EXPECT_EQ(manager().gameState, GameState::Gameplay);
    EXPECT_TRUE(manager().LevelComplete());
    EXPECT_EQ(manager().gameState, GameState::LevelComplete);
    EXPECT_EQ(progress.currentLevel, 1);
    EXPECT_EQ(progress.money, 25);
}

TEST_F(GameSceneTest, ADeathDuringTheTraversalWaitEndsTheLevelWithoutPay) {
    Play();
    game::Player& runner = player();
    // The test attaches a traversal system of its own, so that it can put the player on a zipline
    // and take it off again by setting the type.
    auto* traversal = runner.gameObject()->AddComponent<game::PawnTraversalSystem>();
    runner.traversal = traversal;
    Must(traversal).type = game::TraversalType::Zipline;
    Must(game::LevelManager::I).moneyCollected = 25;
    // Completion is accepted while the player is on the zipline, but it is carried out after the
    // traversal ends. The return value therefore means accepted, not done.
    EXPECT_TRUE(manager().LevelComplete());
    EXPECT_TRUE(manager().LevelComplete()) << "a second call joins the waiting one";
    Frames(5);
    manager().GameOver();
    // Ending the traversal after the death meets the condition the completion was waiting for. If
    // the game over had not cancelled that wait, the next frames would pay out the 25 and advance
    // the level.
    Must(traversal).type = game::TraversalType::Normal;
    Frames(5);
    EXPECT_EQ(manager().gameState, GameState::GameOver);
    EXPECT_EQ(Save::gameData().currentLevel, 0);
    EXPECT_EQ(Save::gameData().money, 0);
}

TEST_F(GameSceneTest, ADeathAfterTheLevelIsCompleteIsIgnored) {
    Play();
    int gameOvers = 0;
    game::EventManager::gameOverEvent().Add([&] { ++gameOvers; });
    ASSERT_TRUE(manager().LevelComplete());
    // Puts the player far below the path, where the fall-out death would strike during play. Ten
    // frames let that check run, and the direct GameOver call after them tries the other way in.
    player().transform()->SetPosition({0.0f, -50.0f, 0.0f});
    Frames(10);
    manager().GameOver();
    EXPECT_EQ(manager().gameState, GameState::LevelComplete);
    EXPECT_EQ(gameOvers, 0);
    // Stays at the 1 that completion wrote, so the ignored death neither undoes the progress nor
    // advances it twice.
    EXPECT_EQ(Save::gameData().currentLevel, 1);
    const std::vector<std::string> calls = Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "trackLevelFailed"), 0);
}

TEST_F(GameSceneTest, TheLevelCompleteContinueOpensTheWeaponOfferWhoseNoThanksReloadsTheScene) {
    // Set far above the level played here, so that missions do not come between the level complete
    // screen and the offer.
    remote_["progressionEnableMissionsFrom"] = 99;
    // This value is a string that contains JSON, not a JSON object, hence the raw literal. Its
    // amount of 250 is the number expected in the coin text below.
    remote_["offersUserPanel"] = R"({"offersUserPanel": [{"i": "Coins", "p": "250"}]})";
    remote_["offersUserPanelRythm"] = "1";
    Play();
    ASSERT_TRUE(manager().LevelComplete());
    game::GameUI& ui = Must(game::GameUI::I);
    Must(ui.LevelCompleteScreen()).ContinueButton();

    auto& offer = Must(ui.Screen<game::WeaponOfferScreen>(game::GameScreenType::WeaponOffer));
    EXPECT_EQ(ui.CurrentGameScreen(), &offer);
    EXPECT_EQ(Must(offer.rewardTitle.get()).text(), "Coin<br><size=110>Offer!</size>");
    EXPECT_EQ(Must(offer.coinText.get()).text(), "250<sprite=\"Coin\" index=0>");
    EXPECT_FALSE(Must(offer.rewardIcon.get()).gameObject()->activeSelf());
    engine::CanvasGroup& noThanks = Must(offer.continueButtonCanvasGroup.get());
    // Checked before any frame has passed since the offer opened. Half a second later the same
    // group must be active and fully opaque.
    EXPECT_FALSE(noThanks.gameObject()->activeSelf()) << "the way out shows after a delay";
    Frames(30);
    EXPECT_TRUE(noThanks.gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(noThanks.alpha(), 1.0f);

    Must(noThanks.GetComponent<engine::Button>()).Press();
    // The button asks for a restart, and the flag shows that the request was taken. The test does
    // not wait for the scene to come up again.
    EXPECT_TRUE(manager().restarting);
}

TEST_F(GameSceneTest, ARevivePutsThePlayerOnARevivePointOrBackOnThePathWhenItFellFarBelow) {
    Play();
    game::Pattern& pattern = Must(Must(game::LevelManager::I).currentPattern.get());
    engine::SceneObject* point = Create("RevivePoint");
    point->transform()->SetPosition({0.5f, 0.0f, 3.0f});
    // Replaces the pattern's own list with this single point, so there is just one place the
    // revive can choose.
    pattern.revivePoints = {point->transform()};
    manager().GameOver();
    manager().RevivePlayer();
    EXPECT_TRUE(
        testing_support::Near(player().transform()->position(), engine::Vector3(0.5f, 0.0f, 3.0f), 1e-4f));
    EXPECT_TRUE(Must(player().health.get()).isAlive);

    // With no point left, the revive has to fall back on the path.
    pattern.revivePoints.clear();
    player().transform()->SetPosition({0.0f, -12.0f, 2.0f});
    // Three frames are enough for the player to be found too low and killed.
    Frames(3);
    ASSERT_EQ(manager().gameState, GameState::GameOver) << "the fall-out death";
    // Worked out before the revive from the level time the player had reached when it died, so the
    // expected place does not depend on anything the revive changes.
    const engine::Vector3 path =
        Must(game::LevelManager::I).GetPathPositionAtLevelTime(player().currentLevelTime);
    manager().RevivePlayer();
    EXPECT_TRUE(testing_support::Near(player().transform()->position(), path, 1e-4f));
    // One second of play follows, because a player put back too low would die again within a few
    // frames. It is also long enough for the controls to return.
    Frames(60);
    EXPECT_EQ(manager().gameState, GameState::Gameplay) << "it does not die again at once";
    EXPECT_TRUE(ControlsOn());
}

// Two left turns bring the path back behind the first pattern's end plane, which the current
// pattern is moved past only by walking through it.
TEST_F(GameSceneTest, ARestartAtASavedCheckpointPlaysOnFromTheCheckpointsPatternWhereverThePathRan) {
    // Builds a level named "back" from a fixed chain of patterns, and the progression below
    // assigns it to the first level. The chain has one checkpoint, which is why exactly one is
    // expected after loading.
    remote_["progressionManualLevels"] = {{"manualLevels",
                                           {{{"i", "back"},
                                             {"p",
                                              "ForwardStartBasic;ForwardTurnLeft;ForwardTurnLeft;"
                                              "ForwardBasic;CheckpointBasic;ForwardEndBasic"}}}}};
    remote_["progressionManualProgression"] = {{"manualLevelProgression", {{{"n", 1}, {"i", "back"}}}}};
    WriteDataFile(
        "SaveData.json",
        R"({"version": "1.0.1", "currentLevel": 0, "currentCheckpoint": 1, "overallCheckpoint": 1})");
    BringUp();
    const game::Level& level = Must(Must(game::LevelManager::I).currentLevel.get());
    ASSERT_EQ(level.checkpoints.size(), 1u);
    const game::Pattern& resumed = Must(Must(level.checkpoints.front().get()).pattern.get());
    // Already true at the menu, before the player has moved: the load itself has to set the
    // current pattern to the checkpoint's, as walking cannot do it here.
    EXPECT_EQ(Must(game::LevelManager::I).currentPattern.get(), &resumed);
    EXPECT_TRUE(Must(resumed.Content()).gameObject()->activeInHierarchy());

    manager().StartGame();
    Frames(300);  // the fall into the void took 3 s
    EXPECT_GT(player().transform()->position().y, -0.5f) << "on the checkpoint's floor";
    // Not an equality, since in five seconds the player may have run on into a later pattern. An
    // index below the checkpoint's would mean that play had gone back to the start.
    EXPECT_GE(Must(game::LevelManager::I->currentPattern.get()).patternIndex, resumed.patternIndex);
    EXPECT_GT(player().currentLevelTime, resumed.pathStartTime);
}

TEST_F(GameSceneTest, PauseHoldsASlowMotionWhereItIsAndUnpauseResumesIt) {
    BringUp();
    // Eases to 0.2 over 0.5 s of real time, holds 2 s, eases back to 1 over 0.5 s.
    manager().ChangeTimeScale(0.2f, 0.5f, 2.0f, {}, true);
    // One second: half for easing down to 0.2 and half of holding, which leaves 1.5 seconds of the
    // hold.
    Frames(60);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    manager().Pause();
    // Five seconds is longer than the whole three second change, so a slow motion that kept
    // running behind the pause would have finished and written 1 by now.
    Frames(300);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "nothing writes behind the pause";
    manager().Unpause();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    // Uses up another second of the hold, so half a second of it remains.
    Frames(60);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f) << "the hold goes on where it stopped";
    // A second and a half covers the remaining half second of hold and the half second of easing
    // back, with half a second to spare.
    Frames(90);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    manager().Pause();
    // With a duration of zero the change would apply at once, but under a pause the time scale has
    // to stay at 0. The new value is kept and replaces the one that the unpause would have
    // restored.
    manager().ChangeTimeScale(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    manager().Unpause();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f) << "a change made while paused waits for the unpause";
}

}  // namespace
