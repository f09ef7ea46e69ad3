// The autoplay bot at the hold-ground stand of the shipped level 22, whose gunmen stand at
// the edge of the mounted gun's reach on a portrait screen: it holds the stand without dying
// and never swings the view to its limit. A whole drag past the crosshair's edge turned the
// view by its 45°, away from the gunmen, and back again, while they shot the player dead.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "game/flow/autoplay_bot.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/presentation/camera/first_person_camera.hpp"
#include "support/game/shipped_level_fixture.hpp"

namespace {

constexpr int SAVED_LEVEL = 21;         // level 22 is played
constexpr int HOLD_GROUND_PATTERN = 4;  // counted from 0
constexpr float PLAY_SECONDS = 120.0f;  // the stand takes about 30
constexpr float VIEW_LIMIT = 45.0f;     // of the view's turn from the gun's heading, degrees

class AutoplayHoldGroundTest : public testing_support::ShippedLevelTest,
                               public testing::WithParamInterface<int> {};

TEST_P(AutoplayHoldGroundTest, TheBotHoldsAStandAtTheEdgeOfTheGunsReach) {
    engine::Random::InitState(GetParam());
    StartShippedGame(SAVED_LEVEL);
    game::AutoplayBot bot(*engine_, {});
    const float end = engine::Time::time() + PLAY_SECONDS;
    float widestTurn = 0.0f;
    auto pattern = [] {
        const game::Pattern* current = game::LevelManager::I->currentPattern.get();
        return current ? current->patternIndex : -1;
    };
    while (engine::Time::time() < end && bot.result().deaths == 0 && pattern() <= HOLD_GROUND_PATTERN) {
        Frames(1);
        bot.Tick();
        if (const game::FirstPersonCamera* view =
                game::CameraSystem::I ? game::CameraSystem::I->FirstPerson() : nullptr)
            widestTurn = std::max(widestTurn, std::abs(view->yawOffset));
    }
    EXPECT_EQ(bot.result().deaths, 0);
    EXPECT_GT(pattern(), HOLD_GROUND_PATTERN) << "the stand was not passed in " << PLAY_SECONDS << " s";
    EXPECT_LT(widestTurn, VIEW_LIMIT);
}

// Runs whose gunmen came to stand just beyond the crosshair's reach.
INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayHoldGroundTest, testing::Values(3, 5),
                         [](const testing::TestParamInfo<int>& seed) {
                             return "Seed" + std::to_string(seed.param);
                         });

}  // namespace
