/*
 * Exercises the gameplay screen's pop-ups, killstreak banner and pause button with a live
 * GameManager, so that a pause really switches the screen off and an unpause opens it again. A
 * pause drops the pop-up or banner being shown, while pop-ups still queued wait for the next open.
 * Streaks come in by a direct call, through the Player, or as a fight event. The screen keeps a
 * pointer to the caller's streak data, not a copy, so that data must outlive the banner.
 */
#include "game/ui/screens/gameplay_screen.hpp"

#include <optional>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/platform/screen.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/pawns/health/fight_facts.hpp"
#include "game/pawns/player/player.hpp"
#include "support/must.hpp"
#include "ui_fixture.hpp"

namespace {

using game::GameScreenType;
using testing_support::Must;

// The game's side of the touches: counts those the interface left to it.
class GameTouches final : public engine::Component {
  public:
    // Counts per frame, so a touch held for two frames adds two. The test needs just the
    // difference between zero and more.
    void Update() override {
        for (const engine::Touch& t : engine::Engine::Current().GetSystem<engine::Input>().touches()) {
            if (!t.overUI) ++seen;
        }
    }
    int seen = 0;
};

class GameplayScreenTest : public testing_support::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        gameplay_ = AddScreen<game::GameplayScreen>(GameScreenType::Gameplay, "Gameplay");
        popupText_ = Create("PopupText", gameplay_->transform())->AddComponent<engine::Text>();
        gameplay_->gameplayPopupText = popupText_;
        AddScreen(GameScreenType::Pause, "Pause");
        manager_ = Create("GameManager")->AddComponent<game::GameManager>();
        MakeRoot();
        // The tests start from an open, fully faded-in screen; a pop-up sent to an inactive one
        // would only be queued.
        ui_->OpenScreen(GameScreenType::Gameplay);
        FinishFades();
    }

    std::string PopupShown() const { return popupText_->text(); }
    // Game seconds at 60 frames a second.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    game::GameplayScreen* gameplay_ = nullptr;
    engine::Text* popupText_ = nullptr;
    game::GameManager* manager_ = nullptr;
};

TEST_F(GameplayScreenTest, PopupsQueuedBeforeAPauseGoOnInOrderAfterIt) {
    // The first pop-up shows at once; the other two wait in the queue.
    for (const char* info : {"First", "Second", "Third"}) gameplay_->ShowGameplayPopup(info, nullptr, {});
    EXPECT_EQ(PopupShown(), "First");
    Seconds(1.0f);

    manager_->Pause();
    FinishFades();
    // The fade has to end before the object is deactivated. The checks below mean nothing on an
    // active screen, hence the ASSERT.
    ASSERT_FALSE(Must(gameplay_->gameObject()).activeSelf());
    EXPECT_FALSE(gameplay_->PopupShowing());
    Frames(300);  // the pause lasts; nothing moves
    // The text is left as it was although no pop-up counts as showing: 300 frames are 5 s, long
    // enough for the queue to have moved on if it ran.
    EXPECT_EQ(PopupShown(), "First");

    manager_->Unpause();
    EXPECT_EQ(ui_->CurrentGameScreen(), gameplay_);
    EXPECT_EQ(PopupShown(), "Second");  // the cut pop-up is dropped, the queue goes on at once
    // Brackets the length of a pop-up, counted from the unpause: "Second" is still there after 2.4
    // s and has given way to "Third" by 2.6 s.
    Seconds(2.4f);
    EXPECT_EQ(PopupShown(), "Second");
    Seconds(0.2f);
    EXPECT_EQ(PopupShown(), "Third");
    Seconds(2.7f);
    EXPECT_FALSE(gameplay_->PopupShowing());
    EXPECT_TRUE(gameplay_->gameplayPopups.empty());

    // An emptied queue must start again by itself: the next pop-up shows at once, with no
    // reopening needed.
    gameplay_->ShowGameplayPopup("Fourth", nullptr, {});
    EXPECT_EQ(PopupShown(), "Fourth");
}

TEST_F(GameplayScreenTest, APopupWhoseAnimatorHasNoControllerShowsOnlyWhileItRuns) {
    engine::SceneObject* panel = Create("Popup", gameplay_->transform());
    gameplay_->gameplayPopupAnim = panel->AddComponent<engine::Animator>();
    // Inactive at first, so that the check after the call shows the pop-up itself switched the
    // panel on.
    panel->SetActive(false);
    gameplay_->ShowGameplayPopup("First", nullptr, {});
    EXPECT_TRUE(panel->activeSelf());
    Seconds(2.6f);
    EXPECT_FALSE(panel->activeSelf());
    // Cut by a pause, it is not left on the screen for the next open.
    gameplay_->ShowGameplayPopup("Second", nullptr, {});
    // Cuts the second pop-up in mid-show. Nothing is queued behind it, so the reopened screen has
    // no reason to activate the panel.
    manager_->Pause();
    FinishFades();
    manager_->Unpause();
    FinishFades();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(GameplayScreenTest, APopupArrivingWhileTheScreenIsOffWaitsForItsNextOpen) {
    manager_->Pause();
    FinishFades();
    gameplay_->ShowGameplayPopup("Picked up", nullptr, {});
    // The text stays empty while the screen is off: the pop-up is queued, not written, and the
    // unpause then shows it without a frame in between.
    EXPECT_EQ(PopupShown(), "");
    manager_->Unpause();
    EXPECT_EQ(PopupShown(), "Picked up");
}

TEST_F(GameplayScreenTest, ABannerCutByAPauseAppearsAnewForTheSameStreak) {
    game::KillstreakData streak{2, 0.0f, "Headshots"};
    gameplay_->UpdateKillstreak(game::DeathType::Headshot, streak);
    EXPECT_EQ(gameplay_->currentKillstreakData, &streak);
    manager_->Pause();
    FinishFades();
    // The pause must clear this pointer. The same streak object comes back below with an amount of
    // 3, and it has to start a new banner, not count as one already showing.
    EXPECT_EQ(gameplay_->currentKillstreakData, nullptr);
    manager_->Unpause();
    streak.amount = 3;
    gameplay_->UpdateKillstreak(game::DeathType::Headshot, streak);
    EXPECT_EQ(gameplay_->currentKillstreakData, &streak);
    Seconds(4.1f);
    EXPECT_EQ(gameplay_->currentKillstreakData, nullptr);  // the restarted banner ends 4 s later
}

// The player's kills of a type reach the banner from that type's second kill on.
TEST_F(GameplayScreenTest, ThePlayersKillstreaksReachTheBannerFromATypesSecondKill) {
    using game::DeathType;
    gameplay_->killstreakText = Create("Title", gameplay_->transform())->AddComponent<engine::Text>();
    gameplay_->killstreakAmountText = Create("Amount", gameplay_->transform())->AddComponent<engine::Text>();
    game::Player& player = Must(Create("Player")->AddComponent<game::Player>());
    struct Kill {
        DeathType death;
        std::optional<DeathType> shown;  // the streak on the banner afterwards
        const char* title;
        const char* amount;
    };
    // Counts are kept per type. The single Melee and Regular kills leave "Headshot x2" standing,
    // the second Melee takes the banner over, and the next Headshot goes on to x3 despite the
    // kills in between.
    const Kill kills[] = {
        {DeathType::Headshot, std::nullopt, "", ""},
        {DeathType::Headshot, DeathType::Headshot, "Headshot", "x2"},
        {DeathType::Melee, DeathType::Headshot, "Headshot", "x2"},
        {DeathType::Regular, DeathType::Headshot, "Headshot", "x2"},
        {DeathType::Melee, DeathType::Melee, "Brutal", "x2"},
        {DeathType::Headshot, DeathType::Headshot, "Headshot", "x3"},
    };
    int index = 0;
    for (const Kill& kill : kills) {
        SCOPED_TRACE(index++);
        player.UpdateKillstreak(kill.death);
        // The banner must point at the player's own entry for the type, so the addresses are
        // compared, not just the contents.
        const game::KillstreakData* shown = kill.shown ? &player.killstreaks.at(*kill.shown) : nullptr;
        EXPECT_EQ(gameplay_->currentKillstreakData, shown);
        EXPECT_EQ(Must(gameplay_->killstreakText.get()).text(), kill.title);
        EXPECT_EQ(Must(gameplay_->killstreakAmountText.get()).text(), kill.amount);
    }
    // No frame ran during the kills, so no streak could lapse between rows. Time passes only now,
    // and the banner ends.
    Seconds(4.1f);
    EXPECT_EQ(gameplay_->currentKillstreakData, nullptr);
}

// The banner hears the streaks as the fight's facts, whoever counts them.
TEST_F(GameplayScreenTest, AKillstreakFactReachesTheBannerFromItsSecondKill) {
    game::KillstreakData streak{1, 0.0f, "Brutal"};
    // The fact refers to streak and doesn't copy it: raising the amount to 2 below is enough for
    // the same fact to reach the banner.
    const game::KillstreakChangedFact fact{game::DeathType::Melee, streak};
    game::EventManager::Fight().OnKillstreakChanged.Invoke(fact);
    EXPECT_EQ(gameplay_->currentKillstreakData, nullptr);
    streak.amount = 2;
    game::EventManager::Fight().OnKillstreakChanged.Invoke(fact);
    EXPECT_EQ(gameplay_->currentKillstreakData, &streak);
}

TEST_F(GameplayScreenTest, ATapOnThePauseButtonPausesWithoutReachingTheGame) {
    auto* canvas = root_->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {1000.0f, 2000.0f};
    canvas->Refresh();
    auto* rect = Create("PauseButton", gameplay_->transform())->AddComponent<engine::RectTransform>();
    // Equal anchors at the parent's middle with a fixed size give a 200 by 100 button around the
    // point that is tapped.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({200.0f, 100.0f});
    rect->gameObject()->AddComponent<engine::Image>();
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->onClick.Add([this] { gameplay_->PauseButton(); });
    // Sits on its own object outside the gameplay screen, so switching that screen off doesn't
    // stop the count.
    auto* touches = Create("Player")->AddComponent<GameTouches>();
    auto& feed = engine_->GetSystem<engine::Input>().UseSource<engine::ScriptedInput>();
    engine::Vector2 centre{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    // The press and the release fall in different frames, as a tap needs; the three frames below
    // play the whole script.
    feed.Press(0, centre).Wait(1).Release(0).Wait(1);
    Frames(3);
    EXPECT_TRUE(manager_->paused);
    EXPECT_EQ(touches->seen, 0);
}

}  // namespace
