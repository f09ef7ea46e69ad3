/*
 * Checks how GameUI registers screens and how opening and closing them affects fades, the previous
 * screen, the music and the closing event. The fixture adds four screens and a music system,
 * builds the root, then collects the screens that the closing event reports. A call changes the
 * open flag and the current screen at once, but a screen that fades out keeps its object active
 * until the fade ends. The tests therefore look at the state right after a call, run FinishFades,
 * and look again.
 */
#include "game/ui/screens/game_ui.hpp"

#include <vector>

#include "engine/core/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/presentation/audio/music_system.hpp"
#include "support/must.hpp"
#include "ui_fixture.hpp"

namespace {

using game::GameScreen;
using game::GameScreenType;
using testing_support::Must;

class GameUITest : public testing_support::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // The order of these four calls is the hierarchy order, and the registration test relies
        // on it: the menu is screens()[0], the missions screen is screens()[3].
        menu_ = AddScreen(GameScreenType::MainMenu, "Menu");
        settings_ = AddScreen(GameScreenType::Settings, "Settings");
        pause_ = AddScreen(GameScreenType::Pause, "Pause");
        missions_ = AddScreen(GameScreenType::Missions, "Missions");
        music_ = Create("Music")->AddComponent<game::MusicSystem>();
        MakeRoot();
        // Added after MakeRoot, so closed_ starts empty and holds what the tests' own calls close,
        // in order.
        game::EventManager::UI().OnGameScreenClosing.Add([this](GameScreen* s) { closed_.push_back(s); });
    }

    // Tells whether the object is active, which isn't the same as open(): during a fade-out a
    // screen is no longer open but still shown.
    static bool Shown(GameScreen* screen) { return Must(Must(screen).gameObject()).activeSelf(); }
    static float Alpha(GameScreen* screen) {
        return Must(Must(screen).GetComponent<engine::CanvasGroup>()).alpha();
    }

    GameScreen *menu_ = nullptr, *settings_ = nullptr, *pause_ = nullptr, *missions_ = nullptr;
    game::MusicSystem* music_ = nullptr;
    std::vector<GameScreen*> closed_;
};

TEST_F(GameUITest, RegistersEveryScreenDeactivatedInHierarchyOrder) {
    ASSERT_EQ(ui_->screens().size(), 4u);
    EXPECT_EQ(ui_->screens()[0].get(), menu_);
    EXPECT_EQ(ui_->screens()[3].get(), missions_);
    for (const auto& screen : ui_->screens()) {
        EXPECT_FALSE(Shown(screen.get()));
        EXPECT_FALSE(Must(screen.get()).open());
    }
    EXPECT_EQ(ui_->GetScreen(GameScreenType::Settings), settings_);
    EXPECT_EQ(ui_->GetScreen(GameScreenType::Shop), nullptr);
    EXPECT_EQ(ui_->CurrentGameScreen(), nullptr);
}

TEST_F(GameUITest, ReportsEachMissingTypedScreenAndAScreenTypeRegisteredTwice) {
    // These warnings date from SetUp, when the root was built without screens of these seven
    // types.
    for (const char* type :
         {"Gameplay", "Reward", "Shop", "WeaponOffer", "MysteryBox", "GameOver", "LevelComplete"}) {
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning,
                                          std::string("GameUI has no ") + type + " screen"))
            << type;
    }
    EXPECT_FALSE(engine::Log::Contains("GameUI has no MainMenu screen"));
    EXPECT_FALSE(engine::Log::Contains("GameUI has no Missions screen"));

    engine::SceneObject* other = Create("OtherUI");
    // Cleared before another GameUI is added, so that the fixture's root no longer counts as the
    // instance.
    game::GameUI::I = nullptr;
    // The children have to exist before the GameUI component is added, because it registers them
    // then. Of the two Pause screens the first in the hierarchy is kept and the error names the
    // other.
    for (const char* name : {"First", "Second"}) {
        engine::SceneObject* s = Create(name, other->transform());
        s->AddComponent<GameScreen>()->type = GameScreenType::Pause;
    }
    auto& second = Must(other->AddComponent<game::GameUI>());
    EXPECT_EQ(second.screens().size(), 1u);
    EXPECT_EQ(Must(Must(second.GetScreen(GameScreenType::Pause)).gameObject()).name(), "First");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "are both Pause screens; Second is left out"));
}

TEST_F(GameUITest, OpenFadesInTheScreenAndClosesTheOthers) {
    ui_->OpenScreen(GameScreenType::MainMenu);
    FinishFades();
    ui_->OpenScreen(GameScreenType::Settings);
    EXPECT_TRUE(Must(settings_).open());
    // No frame has run yet, so the fade-in is still under way.
    EXPECT_TRUE(Must(settings_).toggling());
    EXPECT_FALSE(Must(menu_).open());
    EXPECT_TRUE(Shown(menu_)) << "the menu fades out first";
    FinishFades();
    EXPECT_FALSE(Must(settings_).toggling());
    EXPECT_TRUE(Shown(settings_));
    EXPECT_FLOAT_EQ(Alpha(settings_), 1.0f);
    EXPECT_FALSE(Shown(menu_));
    EXPECT_EQ(ui_->CurrentGameScreen(), settings_);
    EXPECT_EQ(ui_->PreviousGameScreen(), menu_);
    // The first opening closed nothing, and the pause and missions screens were never open, so the
    // menu is the sole entry.
    EXPECT_EQ(closed_, std::vector<GameScreen*>{menu_}) << "only an open screen raises the closing event";
}

TEST_F(GameUITest, ReopeningTheCurrentTypeNeedsForce) {
    ui_->OpenScreen(GameScreenType::MainMenu);
    FinishFades();
    ui_->OpenScreen(GameScreenType::Pause);
    // Had this second call taken effect, the pause screen would have become its own previous
    // screen and the menu would be lost.
    ui_->OpenScreen(GameScreenType::Pause);
    EXPECT_EQ(ui_->PreviousGameScreen(), menu_) << "an unforced reopening changes nothing";
    EXPECT_EQ(music_->currentAudioState, game::SoundManager::AudioStates::Pause);
    // Set by hand as a marker: if the unforced call below switched the music, it would overwrite
    // this with Pause.
    music_->currentAudioState = game::SoundManager::AudioStates::MainMenu;
    ui_->OpenScreen(GameScreenType::Pause);
    EXPECT_EQ(music_->currentAudioState, game::SoundManager::AudioStates::MainMenu)
        << "no music switch either";
    ui_->OpenScreen(GameScreenType::Pause, true);
    EXPECT_EQ(music_->currentAudioState, game::SoundManager::AudioStates::Pause);
    // A forced reopening runs in full, so the pause screen ends up both current and previous.
    EXPECT_EQ(ui_->PreviousGameScreen(), pause_);
    EXPECT_EQ(ui_->CurrentGameScreen(), pause_);
    EXPECT_TRUE(Must(pause_).open());
}

TEST_F(GameUITest, OnTopLeavesTheScreenBelowOpenAndPreviousReopensItAlone) {
    ui_->OpenScreen(GameScreenType::MainMenu);
    // The third argument puts the missions on top: the menu stays open but becomes the previous
    // screen.
    ui_->OpenScreen(GameScreenType::Missions, true, true);
    FinishFades();
    EXPECT_TRUE(Must(menu_).open());
    EXPECT_TRUE(Must(missions_).open());
    EXPECT_EQ(ui_->PreviousGameScreen(), menu_);
    // Goes back without the on-top option, so the missions close while the menu, open all along,
    // becomes current again.
    ui_->OpenPreviousScreen();
    FinishFades();
    EXPECT_TRUE(Must(menu_).open());
    EXPECT_FALSE(Must(missions_).open());
    EXPECT_FALSE(Shown(missions_));
    EXPECT_EQ(ui_->CurrentGameScreen(), menu_);
}

TEST_F(GameUITest, CloseCurrentLeavesNoneCurrentAndKeepsThePrevious) {
    ui_->OpenScreen(GameScreenType::MainMenu);
    ui_->OpenScreen(GameScreenType::Settings);
    ui_->CloseCurrentScreen();
    EXPECT_EQ(ui_->CurrentGameScreen(), nullptr);
    EXPECT_EQ(ui_->PreviousGameScreen(), menu_);
    EXPECT_FALSE(Must(settings_).open());
    // With no current screen there is nothing to close, and no further closing event is raised.
    ui_->CloseCurrentScreen();
    EXPECT_EQ(closed_.size(), 2u) << "the menu, then the settings; nothing more";
}

TEST_F(GameUITest, AnUnregisteredTypeIsLoggedAndChangesNothing) {
    ui_->OpenScreen(GameScreenType::MainMenu);
    // The fixture has no shop screen. The call must give up before it closes the menu, or the
    // player would be left with no screen at all.
    ui_->OpenScreen(GameScreenType::Shop);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "GameUI can't open the Shop screen"));
    EXPECT_EQ(ui_->CurrentGameScreen(), menu_);
    EXPECT_TRUE(Must(menu_).open());
}

TEST_F(GameUITest, FadesRunInRealTimeWhilePausedAndReopeningMidFadeOutStartsFromTheAlphaReached) {
    // With game time stopped, a fade that ran on it would stay where it is; reaching alpha 1 shows
    // that fades use real time.
    engine::Time::SetTimeScale(0.0f);
    ui_->OpenScreen(GameScreenType::Pause);
    EXPECT_LT(Alpha(pause_), 1.0f);
    FinishFades();
    EXPECT_FLOAT_EQ(Alpha(pause_), 1.0f);

    ui_->CloseCurrentScreen();
    // Two frames stop the fade-out part-way, strictly between 0 and 1, which the two checks below
    // confirm before the reopening is tried.
    Frames(2);
    float reached = Alpha(pause_);
    EXPECT_GT(reached, 0.0f);
    EXPECT_LT(reached, 1.0f);
    ui_->OpenScreen(GameScreenType::Pause);
    // A fade-in that started over from 0 would fail here, as reached is above 0. The comparison
    // allows for a first step taken within the call.
    EXPECT_GE(Alpha(pause_), reached);
    FinishFades();
    EXPECT_FLOAT_EQ(Alpha(pause_), 1.0f);
    EXPECT_TRUE(Shown(pause_));
}

TEST_F(GameUITest, AScreenWithoutAFadeSwitchesAtOnce) {
    // Without the toggle sequence both opening and closing finish inside the call, so no frames
    // are run in this test.
    Must(settings_).playToggleSequence = false;
    ui_->OpenScreen(GameScreenType::Settings);
    EXPECT_TRUE(Shown(settings_));
    EXPECT_FALSE(Must(settings_).toggling());
    ui_->CloseCurrentScreen();
    EXPECT_FALSE(Shown(settings_));
}

}  // namespace
