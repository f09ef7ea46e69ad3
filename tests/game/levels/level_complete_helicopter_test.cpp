// The level-end helicopter: its registration with the current level and its scenery's batch,
// the boarding run, turn and lift-off, and the level-complete camera of a level with and without one.
#include <gtest/gtest.h>

#include "cutscene_fixture.hpp"
#include "engine/core/math.hpp"
#include "engine/render/render_system.hpp"
#include "game/levels/encounters/level_complete_helicopter.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/pawns/model/pawn_collider_group.hpp"
#include "game/presentation/camera/level_complete_camera.hpp"
#include "support/math_expect.hpp"

namespace {

using testing_support::Near;
using testing_support::SameRotation;
using testing_support::State;

class LevelCompleteHelicopterTest : public testing_support::CutsceneTest {
  protected:
    void SetUp() override {
        CutsceneTest::SetUp();
        Create("LevelManager")->AddComponent<game::LevelManager>();
        level_ = Create("Level")->AddComponent<game::Level>();
        game::LevelManager::I->currentLevel = level_;
    }
    // A helicopter whose climb point stands 21 units ahead of the origin, facing back.
    game::LevelCompleteHelicopter* MakeHelicopter(bool animatorEnabled = true) {
        engine::SceneObject* root = Create("Helicopter");
        root->SetActive(false);
        engine::SceneObject* climb = Create("ClimbPoint", root->transform());
        climb->transform()->SetPositionAndRotation({0, 0, 21}, engine::math::Euler(0, 180, 0));
        engine::SceneObject* scenery = Create("Scenery", root->transform());
        auto* heli = root->AddComponent<game::LevelCompleteHelicopter>();
        heli->climbPoint = climb->transform();
        heli->heliPivotTransform = Create("Pivot", root->transform())->transform();
        heli->heliAnimator = TriggerAnimator("HeliModel", {"HeliFlyAway"}, root->transform());
        heli->heliAnimator->SetEnabled(animatorEnabled);
        heli->staticGeometryContent = scenery;
        root->SetActive(true);
        return heli;
    }
    // Runs frames until the player stands parented to the climb point, at most `limit`.
    int FramesToBoard(game::Player& player, game::LevelCompleteHelicopter& heli, int limit) {
        int frames = 0;
        while (player.transform()->parent() != heli.climbPoint.get() && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }

    game::Level* level_ = nullptr;
};

TEST_F(LevelCompleteHelicopterTest, AtCreationItRegistersWithTheLevelAndBatchesItsScenery) {
    game::LevelCompleteHelicopter* heli = MakeHelicopter();
    EXPECT_EQ(level_->levelCompleteHelicopter.get(), heli);
    const auto batches = engine::RenderSystem::Get().staticBatches();
    EXPECT_NE(std::find(batches.begin(), batches.end(), heli->staticGeometryContent.get()), batches.end());
}

TEST_F(LevelCompleteHelicopterTest,
       AHeroTwentyOneUnitsAwayBoardsAfterThreeSecondsTurnsAndLiftsOffASecondLater) {
    game::Player* player = MakePlayer({0, 0, 0});
    game::LevelCompleteHelicopter* heli = MakeHelicopter();
    game::EventManager::levelCompletedEvent().Invoke();
    Frames(1);
    EXPECT_FALSE(player->enabled());
    EXPECT_TRUE(player->body->rigidbody->isKinematic());
    EXPECT_EQ(State(*RigOf(*player).anim), "RunToHeli");
    const int frames = 1 + FramesToBoard(*player, *heli, 400);
    EXPECT_NEAR(frames, 181, 2);
    EXPECT_TRUE(Near(player->transform()->position(), {0, 0, 21}));
    EXPECT_EQ(RigOf(*player).pawnAnimator->rootRotationMode,
              game::PawnAnimator::RootRotationMode::ApplyTransform);

    Frames(8);  // halfway through the turn
    EXPECT_FALSE(SameRotation(player->transform()->rotation(), heli->climbPoint->rotation()));
    EXPECT_EQ(State(*RigOf(*player).anim), "EnterHeli");
    Frames(11);
    EXPECT_TRUE(SameRotation(player->transform()->rotation(), heli->climbPoint->rotation()));
    Frames(56);
    EXPECT_EQ(State(*heli->heliAnimator), "Entry");
    Frames(8);
    EXPECT_EQ(State(*heli->heliAnimator), "HeliFlyAway");
}

TEST_F(LevelCompleteHelicopterTest, AHeroOnTheClimbPointBoardsAFrameLaterAndADisabledAnimatorIsEnabled) {
    game::Player* player = MakePlayer({0, 0, 0});
    Frames(1);
    // Placed after its start, which puts it at the level's spawn point.
    player->transform()->SetPosition({0, 0, 21});
    game::LevelCompleteHelicopter* heli = MakeHelicopter(false);
    game::EventManager::levelCompletedEvent().Invoke();
    EXPECT_LE(FramesToBoard(*player, *heli, 10), 2);
    Frames(80);
    EXPECT_TRUE(SameRotation(player->transform()->rotation(), heli->climbPoint->rotation()));
    EXPECT_TRUE(heli->heliAnimator->enabled());
    EXPECT_EQ(State(*heli->heliAnimator), "Entry");
}

// The camera at the origin faces +x; the helicopter's pivot, once spawned, stands ahead on +z.
TEST_F(LevelCompleteHelicopterTest, TheLevelCompleteCameraAimsAtTheHelicopterElseTenUnitsAhead) {
    auto* view = Create("LevelCompleteCamera")->AddComponent<game::LevelCompleteCamera>();
    view->transform()->SetRotation(engine::math::Euler(0, 90, 0));
    view->follow.followTargetType = game::OrbitingCamera::FollowTargetType::Point;
    view->distance = 0.0f;
    view->eulers.yaw = 90.0f;  // authored to match its placement
    view->Activate();
    EXPECT_FALSE(level_->levelCompleteHelicopter);
    EXPECT_TRUE(SameRotation(view->rotationTarget, engine::math::Euler(0, 90, 0)));

    game::LevelCompleteHelicopter* heli = MakeHelicopter();
    heli->heliPivotTransform->SetPosition({0, 0, 5});
    view->OnLateUpdate();
    EXPECT_TRUE(SameRotation(view->rotationTarget, engine::math::Identity));
}

}  // namespace
