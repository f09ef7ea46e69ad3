/*
 * Posts focus and pause changes to the application and checks that listeners hear them in posting
 * order when a frame runs, not at the post itself. An opened link is checked both in the kept list
 * and in the log.
 */
#include "engine/platform/application.hpp"

#include <string>
#include <vector>

#include "support/engine_fixture.hpp"

namespace {

using ApplicationTest = testing_support::EngineTest;

TEST_F(ApplicationTest, NotificationsArriveOnTheNextFrameInOrder) {
    auto& app = engine_->GetSystem<engine::Application>();
    std::vector<std::string> heard;
    app.onFocusChanged.Add([&](bool focus) { heard.push_back(focus ? "focus" : "blur"); });
    app.onPauseChanged.Add([&](bool paused) {
        heard.push_back(paused ? "pause" : "resume");
        // Posted while listening: heard a frame later.
        if (!paused) app.PostFocus(true);
    });

    app.PostFocus(false);
    app.PostPause(true);
    app.PostPause(false);
    EXPECT_TRUE(heard.empty());
    Frames(1);
    // The focus posted from inside the "resume" listener is absent here: the frame delivers what
    // was waiting when it began.
    EXPECT_EQ(heard, (std::vector<std::string>{"blur", "pause", "resume"}));
    Frames(1);
    EXPECT_EQ(heard.back(), "focus");
    // Three from the first frame plus one from the second, so nothing was delivered twice.
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(ApplicationTest, OpenedLinksAreKeptAndLogged) {
    auto& app = engine_->GetSystem<engine::Application>();
    app.OpenUrl("market://details?id=com.studio.runnershooter");
    EXPECT_EQ(app.openedUrls(), std::vector<std::string>{"market://details?id=com.studio.runnershooter"});
    EXPECT_TRUE(engine::Log::Contains("market://details?id=com.studio.runnershooter"));
}

}  // namespace
