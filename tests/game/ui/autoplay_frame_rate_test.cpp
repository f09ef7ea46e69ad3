// The autoplay bot on the shipped second level (the first is its short intro), at 10, 60 and
// 144 frames a second: its taps are taps at each, so its shots go out and hit. Its pace
// counted in frames made a tap at 10 frames a second a long press, which fires nothing.
#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "game/flow/autoplay_bot.hpp"
#include "support/game/shipped_level_fixture.hpp"

namespace {

constexpr float PLAY_SECONDS = 30.0f;  // into the level's first enemies and past them

class AutoplayFrameRateTest : public testing_support::ShippedLevelTest,
                              public testing::WithParamInterface<float> {};

TEST_P(AutoplayFrameRateTest, TheBotsTapsShootAndHitAtAnyFrameRate) {
    StartShippedGame(1);
    game::AutoplayBot bot(*engine_, {});
    const float frame = 1.0f / GetParam();
    const float end = engine::Time::time() + PLAY_SECONDS;
    while (engine::Time::time() < end && player().shotsHit == 0) {
        Frames(1, frame);
        bot.Tick();
    }
    EXPECT_GT(player().shotsHit, 0) << "shots made: " << player().shotsMade;
}

INSTANTIATE_TEST_SUITE_P(Rates, AutoplayFrameRateTest, testing::Values(10.0f, 60.0f, 144.0f),
                         [](const testing::TestParamInfo<float>& rate) {
                             return std::to_string(static_cast<int>(rate.param)) + "PerSecond";
                         });

}  // namespace
