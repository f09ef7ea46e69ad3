/*
 * Drives the menu, pause, settings and rate-us screens through their button methods in a small
 * scene, then reads the results from the save data, the mixer, the camera and the engine systems
 * that record calls. A shared fixture builds the scene, and the settings tests add a panel with
 * two sliders to it. The save data is static, so tests that depend on a level, a volume or a count
 * of tries set it first. Fades and timed steps need frames, so tests run them before checking what
 * comes after.
 */
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/time.hpp"
#include "engine/haptics/haptics.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/quality.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/ui/offers/user_panel.hpp"
#include "game/ui/offers/user_panel_offer.hpp"
#include "game/ui/screens/main_menu_screen.hpp"
#include "game/ui/screens/pause_screen.hpp"
#include "game/ui/screens/rate_us_screen.hpp"
#include "game/ui/screens/settings_content.hpp"
#include "support/must.hpp"
#include "ui_fixture.hpp"

namespace {

using game::GameScreenType;
using game::Save;
using testing_support::Must;

// A game scene's flow: the manager, a camera director with its camera, a sound hub with a
// mixer, and the UI root with the menu, gameplay, settings and pause screens.
class MenuScreensTest : public testing_support::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // Starting from empty remote values makes a test state the ones it depends on, as the menu
        // and offer tests do.
        SetRemoteValues(nlohmann::json::object());
        // The pause test expects the captured frame to have this width of 320.
        engine::Screen::SetResolution(320, 640, true);
        engine::SceneObject* cameraObject = Create("Main Camera");
        camera_ = cameraObject->AddComponent<engine::Camera>();
        engine::SceneObject* director = Create("CameraSystem");
        // Kept inactive while the component is added, so the director has its camera by the time
        // it is activated.
        director->SetActive(false);
        Must(director->AddComponent<game::CameraSystem>()).camera = camera_;
        director->SetActive(true);
        sound_ = Create("SoundManager")->AddComponent<game::SoundManager>();
        mixer_ = engine::AudioMixer::Create("Master");
        engine::AudioMixer& mixer = Must(mixer_.get());
        // Each group gets a volume parameter exposed under its own name. The settings below refer
        // to the same three names, and Mixer reads them back.
        for (const char* name : {"music", "sounds", "ui"}) {
            std::shared_ptr<engine::AudioMixerGroup> group = mixer.AddGroup(name, *mixer.master());
            mixer.ExposeParameter(name, Must(group.get()), engine::AudioMixerValue::Volume);
        }
        game::SoundManagerSettings& settings = Must(sound_).settings;
        settings.masterMix = mixer_;
        settings.music = "music";
        settings.sounds = "sounds";
        settings.ui = "ui";
        // Maps a saved volume to decibels: 0 gives -80, close to silence, and 1 gives 0, which
        // leaves the sound at its level.
        settings.volumeCurve = engine::AnimationCurve({{0.0f, -80.0f}, {1.0f, 0.0f}});
        manager_ = Create("GameManager")->AddComponent<game::GameManager>();

        menu_ = AddScreen<game::MainMenuScreen>(GameScreenType::MainMenu, "Menu");
        gameplay_ = AddScreen(GameScreenType::Gameplay, "Gameplay");
        AddScreen(GameScreenType::Settings, "Settings");
        pause_ = AddScreen<game::PauseScreen>(GameScreenType::Pause, "Pause");
        overlay_ = Create("Overlay", root_->transform())->AddComponent<engine::Image>();
        // The UI root is made once the screens and the overlay are beneath root_, and ui_ is used
        // from here on.
        MakeRoot();
        Must(ui_).overlay = overlay_;
    }

    void TearDown() override {
        UiTest::TearDown();
        // The resolution is static engine state, not part of the scene, so without this the next
        // test could start at 320 by 640.
        engine::Screen::Reset();
    }

    float Mixer(const char* name) {
        // The value starts at 0, the level the curve gives for full volume, and GetFloat writes
        // the parameter into it.
        float value = 0.0f;
        Must(mixer_.get()).GetFloat(name, value);
        return value;
    }

    engine::Camera* camera_ = nullptr;
    game::SoundManager* sound_ = nullptr;
    std::shared_ptr<engine::AudioMixer> mixer_;
    game::GameManager* manager_ = nullptr;
    game::MainMenuScreen* menu_ = nullptr;
    game::GameScreen* gameplay_ = nullptr;
    game::PauseScreen* pause_ = nullptr;
    engine::Image* overlay_ = nullptr;
};

TEST_F(MenuScreensTest, PauseFreezesTimeShowsTheFrozenFrameAndUnpauseRestoresTheScreenBefore) {
    game::GameManager& manager = Must(manager_);
    Must(ui_).OpenScreen(GameScreenType::Gameplay);
    // Half speed rather than 1, so that restoring the earlier scale can be told from resetting it
    // to normal.
    engine::Time::SetTimeScale(0.5f);
    manager.Pause();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Must(ui_).CurrentGameScreen(), pause_);
    FinishFades();
    EXPECT_TRUE(Must(overlay_).enabled());
    // The capture has the screen's width, no alpha channel and no mip chain. The scene camera is
    // off while the still picture is shown.
    const engine::Texture2D& frame = Must(Must(pause_).frozenFrame());
    EXPECT_EQ(frame.width(), 320);
    EXPECT_EQ(frame.format(), engine::TextureFormat::RGB24);
    EXPECT_FALSE(frame.mipChain());
    EXPECT_FALSE(Must(camera_).enabled());

    // A second pause while already paused must not store the present scale of 0, or going back
    // would leave time stopped instead of at 0.5.
    manager.Pause();
    Must(pause_).BackButton();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_EQ(Must(ui_).CurrentGameScreen(), gameplay_);
    EXPECT_FALSE(Must(overlay_).enabled());
    EXPECT_TRUE(Must(camera_).enabled());
    Must(pause_).ResumeButton();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f) << "resuming while not paused changes nothing";
}

TEST_F(MenuScreensTest, EveryPauseReusesTheOneCaptureSet) {
    game::GameManager& manager = Must(manager_);
    Must(ui_).OpenScreen(GameScreenType::Gameplay);
    manager.Pause();
    FinishFades();
    const engine::Texture2D* first = Must(pause_).frozenFrame();
    // Holding the shared pointer keeps the first sprite alive, so a new sprite could not turn up
    // at the same address and pass the comparison after three more pauses.
    std::shared_ptr<engine::Sprite> sprite = Must(overlay_).sprite;
    for (int i = 0; i < 3; ++i) {
        manager.Unpause();
        FinishFades();
        manager.Pause();
        FinishFades();
    }
    EXPECT_EQ(Must(pause_).frozenFrame(), first);
    EXPECT_EQ(Must(overlay_).sprite, sprite);
}

TEST_F(MenuScreensTest, PauseRestartTakesBackTheLevelsEarningsBeforeTheReload) {
    // A reference to the live save, so the checks see what the button changes. Money drops by the
    // level's earnings, 500 - 120 = 380, and the overall checkpoint by the two of this level, 7 -
    // 2 = 5.
    Save::GameSaveData& game = Save::gameData();
    game.money = 500;
    game.levelMoney = 120;
    game.currentCheckpoint = 2;
    game.overallCheckpoint = 7;
    Must(pause_).RestartButton();
    EXPECT_EQ(game.money, 380);
    EXPECT_EQ(game.levelMoney, 0);
    EXPECT_EQ(game.currentCheckpoint, 0);
    EXPECT_EQ(game.overallCheckpoint, 5);
    // Reading the file back shows that the deduction was written out and not just made in memory.
    EXPECT_EQ(ReadDataJson("SaveData.json")["money"], 380);
    EXPECT_TRUE(Must(manager_).restarting);
}

TEST_F(MenuScreensTest, TheMainMenuShowsTheLevelAndGatesItsButtonsByLevel) {
    SetRemoteValues({{"progressionEnableShopFrom", 3}, {"progressionEnableMissionsFrom", 2}});
    game::MainMenuScreen& menu = Must(menu_);
    menu.levelText = Create("Level", menu.transform())->AddComponent<engine::Text>();
    menu.shopButton = Create("Shop", menu.transform());
    menu.missionsButton = Create("Missions", menu.transform());
    struct Case {
        int level;
        bool shop, missions;
    };
    // Saved levels count from 0, while the text and the thresholds count from 1. Saved level 1 is
    // shown as 2, which reaches the missions threshold of 2 but not the shop threshold of 3; saved
    // level 2 is shown as 3 and reaches both.
    for (const Case& c : {Case{0, false, false}, Case{1, false, true}, Case{2, true, true}}) {
        Save::gameData().currentLevel = c.level;
        // Closing and opening again makes the menu take in the level just set.
        Must(ui_).CloseCurrentScreen();
        Must(ui_).OpenScreen(GameScreenType::MainMenu);
        EXPECT_EQ(Must(menu.levelText.get()).text(), "Level " + std::to_string(c.level + 1));
        EXPECT_EQ(Must(menu.shopButton.get()).activeSelf(), c.shop) << c.level;
        EXPECT_EQ(Must(menu.missionsButton.get()).activeSelf(), c.missions) << c.level;
    }
}

TEST_F(MenuScreensTest, StartingPlayClosesTheMenuReportsTheLevelAndOpensTheGameplayScreenASecondLater) {
    Save::gameData().currentLevel = 4;
    Must(ui_).OpenScreen(GameScreenType::MainMenu);
    Must(menu_).StartGameButton();
    EXPECT_EQ(Must(manager_).gameState, game::GameState::Gameplay);
    EXPECT_EQ(Must(ui_).CurrentGameScreen(), nullptr);
    auto& calls = engine_->GetSystem<engine::QuorvKit>().calls().calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().name, "trackLevelStarted");
    // Saved level 4 is reported as 5, the number the menu shows.
    EXPECT_EQ(calls.back().args["level"], 5);
    // This press falls within the wait and must not bring the screen forward. 55 frames are about
    // 0.92 s and leave no screen open; 10 more pass the one second mark.
    Must(menu_).StartGameButton();
    Frames(55);
    EXPECT_EQ(Must(ui_).CurrentGameScreen(), nullptr);
    Frames(10);
    EXPECT_EQ(Must(ui_).CurrentGameScreen(), gameplay_);
    EXPECT_EQ(engine_->GetSystem<engine::Haptics>().calls().size(), 2u) << "each press gives a light haptic";
}

// One row of the start button's table: the focused card's state and the remote switch go in, and
// the advertisement, the start and the spent try come out. In the rows below, play starts exactly
// where no advertisement is shown.
struct FocusedOfferCase {
    const char* name;
    game::UserPanelOffer::OfferState state;
    int autoWatchAd;
    const char* advertisement;  // the placement shown, or none
    bool starts;
    bool usesATry;  // the completed level uses up one try of the tried gear
};

class StartWithOfferTest : public MenuScreensTest, public ::testing::WithParamInterface<FocusedOfferCase> {};

TEST_P(StartWithOfferTest, TheStartButtonPlaysTheFocusedOfferCardsWay) {
    const FocusedOfferCase& c = GetParam();
    SetRemoteValues({{"offersUserPanelAutoWatchAd", c.autoWatchAd}});
    Save::itemData().unlockedUserPanelOfferTriesLeft = 2;
    // The menu opens before the panel exists, and the card's state and focus are set by hand, so
    // the press meets the state the row asks for.
    Must(ui_).OpenScreen(GameScreenType::MainMenu);
    game::MainMenuScreen& menu = Must(menu_);
    engine::SceneObject* panelObject = Create("Panel", menu.transform());
    auto* panel = panelObject->AddComponent<game::UserPanel>();
    auto* card = Create("Card", panelObject->transform())->AddComponent<game::UserPanelOffer>();
    card->state = c.state;
    panel->focusedItem = card;
    menu.userPanel = panel;

    menu.StartGameButton();
    EXPECT_EQ(Must(manager_).gameState == game::GameState::Gameplay, c.starts);
    std::string shown;
    // The last advertisement's placement is kept. With none shown the string stays empty, which is
    // what a row with a null placement is compared with.
    for (const auto& call : engine_->GetSystem<engine::QuorvKit>().calls().calls()) {
        if (call.name == "showRewarded") shown = call.args["placement"].get<std::string>();
    }
    EXPECT_EQ(shown, c.advertisement ? c.advertisement : "");
    // The level is completed in every row, even where play did not start, to show that the tries
    // fall from 2 to 1 for the tried gear alone.
    game::EventManager::levelCompletedEvent().Invoke();
    EXPECT_EQ(Save::itemData().unlockedUserPanelOfferTriesLeft, c.usesATry ? 1 : 2);
}

using OfferState = game::UserPanelOffer::OfferState;

// In the lambda at the end, the outer param is GoogleTest's info object and its param member is
// the row. The names must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cards, StartWithOfferTest,
    ::testing::Values(FocusedOfferCase{"TriedGearStartsWithIt", OfferState::Unlocked, 0, nullptr, true, true},
                      FocusedOfferCase{"KeepShowsItsAdvertisementWithTheSwitchOn", OfferState::KeepableForAd,
                                       1, game::UserPanelOffer::KEEP_PLACEMENT, false, false},
                      FocusedOfferCase{"TryShowsItsAdvertisementWithTheSwitchOn", OfferState::UnlockableForAd,
                                       1, game::UserPanelOffer::UNLOCK_PLACEMENT, false, false},
                      FocusedOfferCase{"KeepStartsPlainlyWithTheSwitchOff", OfferState::KeepableForAd, 0,
                                       nullptr, true, false},
                      FocusedOfferCase{"PlayStartsPlainlyWithTheSwitchOn", OfferState::Playable, 1, nullptr,
                                       true, false}),
    [](const auto& param) { return std::string(param.param.name); });

// Adds the settings panel to the menu scene and activates it once its sliders and icon are
// assigned. The base class's sound_ is the sound manager; this panel's slider is sound_slider_.
class SettingsContentTest : public MenuScreensTest {
  protected:
    void SetUp() override {
        MenuScreensTest::SetUp();
        engine::SceneObject* object = Create("Content");
        object->SetActive(false);
        music_ = Create("Music", object->transform())->AddComponent<engine::Slider>();
        sound_slider_ = Create("Sound", object->transform())->AddComponent<engine::Slider>();
        content_ = object->AddComponent<game::SettingsContent>();
        Must(content_).musicSlider = music_;
        Must(content_).soundSlider = sound_slider_;
        Must(content_).soundDisabledIcon = Create("SoundOff", object->transform());
        object->SetActive(true);
    }

    engine::Slider* music_ = nullptr;
    engine::Slider* sound_slider_ = nullptr;
    game::SettingsContent* content_ = nullptr;
};

TEST_F(SettingsContentTest, SlidersSaveTheVolumesAndMuteAtZero) {
    Must(music_).SetValue(0.7f);
    Must(sound_slider_).SetValue(0.25f);
    EXPECT_FLOAT_EQ(Save::settingsData().musicVolume, 0.7f);
    EXPECT_FLOAT_EQ(Save::settingsData().soundVolume, 0.25f);
    EXPECT_FLOAT_EQ(ReadDataJson("Settings.json")["musicVolume"].get<float>(), 0.7f);
    // The expected levels come from the fixture's own curve, so changing the curve does not break
    // them. The sound slider drives two parameters, ui and sounds.
    const engine::AnimationCurve& curve = Must(sound_).settings.volumeCurve;
    EXPECT_FLOAT_EQ(Mixer("music"), curve.Evaluate(0.7f));
    EXPECT_FLOAT_EQ(Mixer("ui"), curve.Evaluate(0.25f));
    EXPECT_FLOAT_EQ(Mixer("sounds"), curve.Evaluate(0.25f));

    Must(sound_slider_).SetValue(0.0f);
    EXPECT_TRUE(Save::settingsData().soundMuted);
    EXPECT_TRUE(Must(Must(content_).soundDisabledIcon.get()).activeSelf());
}

TEST_F(SettingsContentTest, MuteTogglesRestoreTheSavedVolumeOrTwoTenths) {
    Must(music_).SetValue(0.7f);
    game::SettingsContent& content = Must(content_);
    // Muting moves the slider to 0 but must leave the saved 0.7 alone, since the second toggle
    // restores the slider from it.
    content.ToggleMusic();
    EXPECT_TRUE(Save::settingsData().musicMuted);
    EXPECT_FLOAT_EQ(Save::settingsData().musicVolume, 0.7f);
    EXPECT_FLOAT_EQ(Must(music_).value(), 0.0f);
    content.ToggleMusic();
    EXPECT_FALSE(Save::settingsData().musicMuted);
    EXPECT_FLOAT_EQ(Must(music_).value(), 0.7f);

    // A saved volume of 0 would leave unmuting without effect, so the toggle falls back to 0.2 and
    // writes that to the file as well.
    Save::settingsData().soundVolume = 0.0f;
    Save::settingsData().soundMuted = true;
    content.ToggleSound();
    EXPECT_FLOAT_EQ(Save::settingsData().soundVolume, 0.2f);
    EXPECT_FLOAT_EQ(ReadDataJson("Settings.json")["soundVolume"].get<float>(), 0.2f);
}

TEST_F(SettingsContentTest, TheSoundSliderTicksAtMostEvery0166SecondsOfRealTime) {
    // With game time stopped, ticks can come again only if the limit is measured in real time. The
    // 30 frames add 0.5 s, which puts the first move clear of earlier adjustments.
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    std::vector<float> ticks;
    for (int frame = 0; frame < 30; ++frame) {
        float before = Must(content_).lastSoundAdjustmentTime;
        // A new value on each frame, from 0.01 to 0.30, acts as a steady drag. A tick shows as a
        // change of lastSoundAdjustmentTime.
        Must(sound_slider_).SetValue(0.01f * static_cast<float>(frame + 1));
        if (Must(content_).lastSoundAdjustmentTime != before) ticks.push_back(engine::Time::unscaledTime());
        Frames(1);
    }
    // 0.5 s of dragging: a tick on the first move and then one each 11th frame.
    ASSERT_EQ(ticks.size(), 3u);
    for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_GT(ticks[i] - ticks[i - 1], 0.166f);
}

TEST_F(SettingsContentTest, GraphicsCycleWrapsAfterTheLastQualityLevel) {
    // The saved index starts at 0, so the toggles give 1, wrap to 0 and give 1 again, and the
    // engine's level must follow.
    for (int expected : {1, 0, 1}) {
        Must(content_).ToggleGraphics();
        EXPECT_EQ(Save::settingsData().qualityTierIndex, expected);
    }
    EXPECT_EQ(engine::Quality::level(), 1);
}

TEST_F(MenuScreensTest, RateUsTakesOneAnswerPerOpening) {
    auto* rate = AddScreen<game::RateUsScreen>(GameScreenType::RateUs, "RateUs");
    // The rate screen was added after the fixture made its UI. The shared instance is therefore
    // cleared, the screen moved beneath a new object, and a second GameUI created there to serve
    // it.
    game::GameUI::I = nullptr;
    engine::SceneObject* other = Create("OtherUI");
    Must(Must(rate).gameObject()).transform()->SetParent(other->transform());
    game::GameUI& ui = Must(other->AddComponent<game::GameUI>());
    int continued = 0;
    // The first request carries a continuation that does nothing. The counter belongs to the
    // second request, which must run it before ShowRateUs returns.
    ui.ShowRateUs([] {});
    ui.OpenScreen(GameScreenType::RateUs);
    ui.ShowRateUs([&continued] { ++continued; });
    EXPECT_EQ(continued, 1) << "the SDK prompt goes on at once";
    EXPECT_TRUE(Save::gameData().showedRateUs);

    // Three answers to one opening: one store page is opened, and the remaining presses add
    // nothing.
    Must(rate).RateButton();
    Must(rate).RateButton();
    Must(rate).NoThanksButton();
    const auto& urls = engine_->GetSystem<engine::Application>().openedUrls();
    ASSERT_EQ(urls.size(), 1u);
    // Searching backwards from position 0 tests for a prefix, so the id that follows is not
    // checked.
    EXPECT_EQ(urls[0].rfind("market://details?id=", 0), 0u);
}

}  // namespace
