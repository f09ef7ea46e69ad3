/*
 * Checks the loading overlay from its opening, through the filling of its bar, to its fades out
 * and back. A fixture builds the overlay with a bar and a text and records the opened and closing
 * events in the order they arrive. The tests set a target progress, run frames and read back the
 * fill, alpha and text. The bar fills on scaled game time while the fades run on real time, so the
 * time scale is changed to tell the two apart.
 */
#include "game/ui/loading/loading_screen.hpp"

#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/loading_progress.hpp"
#include "support/game/services_fixture.hpp"
#include "support/must.hpp"

namespace {

using game::LoadingScreen;
using testing_support::Must;

class LoadingScreenTest : public testing_support::ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Both listeners go in before the overlay exists, because activating it already raises the
        // opened event that the tests expect to find recorded.
        game::EventManager::onLoadingScreenOpened().Add([this] { events_.push_back("opened"); });
        game::EventManager::onLoadingScreenClosing().Add([this] { events_.push_back("closing"); });
        engine::SceneObject* overlay = Create("Loading");
        // The overlay stays inactive until its bar and text are assigned, so the screen starts up
        // with its references in place.
        overlay->SetActive(false);
        group_ = overlay->AddComponent<engine::CanvasGroup>();
        bar_ = Create("Bar", overlay->transform())->AddComponent<engine::Image>();
        info_ = Create("Info", overlay->transform())->AddComponent<engine::Text>();
        screen_ = &Must(overlay->AddComponent<LoadingScreen>());
        screen_->loadingBarFill = bar_;
        screen_->infoText = info_;
        overlay->SetActive(true);
    }

    // Runs the sequence to its end; the frames it took.
    int RunToEnd(engine::Sequence sequence) {
        engine::SequenceHandle handle = screen_->StartSequence(std::move(sequence), screen_);
        int frames = 0;
        // The cap of 1000 frames ends the loop for a sequence that does not finish, so the caller
        // fails on its frame count instead of hanging.
        while (handle.IsRunning() && frames < 1000) {
            Frames(1);
            ++frames;
        }
        return frames;
    }

    engine::CanvasGroup* group_ = nullptr;
    engine::Image* bar_ = nullptr;
    engine::Text* info_ = nullptr;
    LoadingScreen* screen_ = nullptr;
    std::vector<std::string> events_;
};

TEST(LoadingScreenInfo, EachFillHasItsTextStrictlyAboveItsBound) {
    struct Case {
        float fill;
        const char* text;
    };
    // A bound itself still shows the lower text: 0.2 gives the first one and 0.21 the second, 0.9
    // gives the fifth and 0.901 the last.
    for (const Case& c : {Case{0.0f, "Fueling helicopters"}, Case{0.2f, "Fueling helicopters"},
                          Case{0.21f, "Hiding aliens"}, Case{0.41f, "Fixing bugs"}, Case{0.6f, "Fixing bugs"},
                          Case{0.61f, "Reloading weapons"}, Case{0.85f, "Checking weather"},
                          Case{0.9f, "Checking weather"}, Case{0.901f, "Done"}, Case{1.0f, "Done"}}) {
        EXPECT_STREQ(LoadingScreen::InfoText(c.fill), c.text) << c.fill;
    }
}

TEST_F(LoadingScreenTest, StartsOpaqueBlockingAndRaisesOpened) {
    EXPECT_FLOAT_EQ(Must(group_).alpha(), 1.0f);
    EXPECT_TRUE(Must(group_).blocksRaycasts);
    EXPECT_EQ(events_, std::vector<std::string>{"opened"});
}

TEST_F(LoadingScreenTest, TheBarFillsTowardProgressAtPointEightPerSecondOfGameTime) {
    screen_->SetProgress(0.1f);
    // Reaching 0.1 takes 0.1 / 0.8 = 0.125 s, about 8 frames, so running 60 also shows that the
    // bar stops at its target.
    Frames(60);
    EXPECT_FLOAT_EQ(screen_->fill(), 0.1f);
    EXPECT_EQ(Must(info_).text(), "Fueling helicopters");

    screen_->SetProgress(1.0f);
    std::vector<std::string> texts;
    int frames = 0;
    while (screen_->fill() < 1.0f && frames < 200) {
        Frames(1);
        ++frames;
        // A text is stored when it differs from the last one, so one shown for many frames counts
        // once and the list gives the order.
        if (texts.empty() || texts.back() != Must(info_).text()) texts.push_back(Must(info_).text());
    }
    // 0.9 at 0.8 per second: 1.125 s, 68 frames of 1/60 s.
    EXPECT_EQ(frames, 68);
    EXPECT_FLOAT_EQ(Must(bar_).fillAmount(), 1.0f);
    EXPECT_EQ(texts, (std::vector<std::string>{"Fueling helicopters", "Hiding aliens", "Fixing bugs",
                                               "Reloading weapons", "Checking weather", "Done"}));
}

TEST_F(LoadingScreenTest, TheBarStandsStillWhilePausedAndNeverPassesOne) {
    screen_->SetProgress(5.0f);
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(screen_->fill(), 0.0f);
    engine::Time::SetTimeScale(1.0f);
    // 120 frames are 2 s, enough for 1.6 at 0.8 per second, so a fill of 1 comes from the cap and
    // not from lack of time.
    Frames(120);
    EXPECT_FLOAT_EQ(screen_->fill(), 1.0f);
}

TEST_F(LoadingScreenTest, FadesTakeTheirRealTimeWhateverTheTimeScale) {
    screen_->SetProgress(1.0f);
    // Filling the whole bar takes 1 / 0.8 = 1.25 s, or 75 frames, so it is full before the fade
    // begins.
    Frames(80);
    engine::Time::SetTimeScale(0.0f);
    // Game time stands still here, yet the 0.5 s fade must end after about 30 frames, give or take
    // one.
    EXPECT_NEAR(RunToEnd(screen_->FadeIntoGameSequence()) * FRAME, 0.5f, FRAME * 1.01f);
    EXPECT_FLOAT_EQ(Must(group_).alpha(), 0.0f);
    EXPECT_FALSE(Must(group_).blocksRaycasts);

    // The fade back takes 0.35 s, about 21 frames, and also clears the fill, progress and text and
    // raises opened again.
    EXPECT_NEAR(RunToEnd(screen_->FadeOutOfGameSequence()) * FRAME, 0.35f, FRAME * 1.01f);
    EXPECT_FLOAT_EQ(Must(group_).alpha(), 1.0f);
    EXPECT_TRUE(Must(group_).blocksRaycasts);
    EXPECT_FLOAT_EQ(screen_->fill(), 0.0f);
    EXPECT_FLOAT_EQ(screen_->progress(), 0.0f);
    EXPECT_EQ(Must(info_).text(), "");
    EXPECT_EQ(events_, (std::vector<std::string>{"opened", "closing", "opened"}));
}

}  // namespace
