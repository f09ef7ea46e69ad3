#include "game/presentation/camera/camera_system.hpp"

#include <cmath>

#include "camera_fixture.hpp"
#include "engine/core/time.hpp"
#include "game/core/records/camera_shake_impact_data.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/presentation/camera/game_over_camera.hpp"
#include "game/presentation/camera/game_state_camera.hpp"
#include "game/presentation/camera/level_complete_camera.hpp"
#include "support/math_expect.hpp"

namespace {

using engine::Vector3;
using game::CameraSystem;
using game::GameCameraType;
using game::GameState;
using game::GameStateCamera;
using testing_support::Near;

TEST(GameStateCameraTest, EachStateSelectsItsCameraAndBlend) {
    struct Case {
        GameState state;
        std::optional<GameStateCamera> camera;
    };
    const Case cases[] = {
        {GameState::MainMenu, GameStateCamera{GameCameraType::MainMenu, 0.0f}},
        {GameState::MainMenuIntro, GameStateCamera{GameCameraType::MainMenuIntro, 0.0f}},
        {GameState::Gameplay, GameStateCamera{GameCameraType::FirstPerson, 1.0f}},
        {GameState::GameOver, GameStateCamera{GameCameraType::GameOver, 0.75f}},
        {GameState::LevelComplete, GameStateCamera{GameCameraType::LevelComplete, 0.75f}},
        {GameState::Cutscene, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::CameraForGameState(c.state), c.camera) << static_cast<int>(c.state);
}

class CameraSystemTest : public testing_support::CameraTest {};

TEST_F(CameraSystemTest, EveryCommonTypeSelectsItsCamera) {
    auto* firstPerson = MakeCamera("FirstPerson", Vector3(1, 0, 0));
    auto* menu = MakeCamera("Menu", Vector3(2, 0, 0));
    auto* intro = MakeCamera("Intro", Vector3(3, 0, 0));
    auto* gameOver = MakeCamera<game::GameOverCamera>("GameOver", Vector3(4, 0, 0));
    auto* cutscene = MakeCamera<game::OrbitingCamera>("Cutscene", Vector3(5, 0, 0));
    director_->cameras.firstPerson = firstPerson;
    director_->cameras.mainMenu = menu;
    director_->cameras.introMainMenu = intro;
    director_->cameras.gameOver = gameOver;
    director_->cameras.cutsceneCamera = cutscene;

    const std::pair<GameCameraType, game::VirtualCamera*> cases[] = {
        {GameCameraType::FirstPerson, firstPerson}, {GameCameraType::MainMenu, menu},
        {GameCameraType::MainMenuIntro, intro},     {GameCameraType::GameOver, gameOver},
        {GameCameraType::Cutscene, cutscene},
    };
    game::VirtualCamera* previous = nullptr;
    for (auto [type, expected] : cases) {
        director_->SetCameraByType(type, 0.0f);
        EXPECT_EQ(director_->currentVirtualCamera(), expected);
        EXPECT_TRUE(expected->isCurrentCamera);
        if (previous) {
            EXPECT_FALSE(previous->isCurrentCamera);
        }
        previous = expected;
    }
    director_->SetCameraByType(static_cast<GameCameraType>(17), 0.0f);
    EXPECT_EQ(director_->currentVirtualCamera(), cutscene);
}

TEST_F(CameraSystemTest, NothingMovesBeforeSetup) {
    auto* menu = MakeCamera("Menu", Vector3(0, 5, 0));
    director_->SetVirtualCamera(menu, 0.0f);
    Frames(3);
    EXPECT_EQ(director_->currentVirtualCamera(), menu);
    EXPECT_TRUE(Near(RealPosition(), Vector3(0.0f)));

    director_->Setup();
    Frames(1);
    EXPECT_TRUE(Near(RealPosition(), Vector3(0, 5, 0)));
}

TEST_F(CameraSystemTest, ACutCopiesPoseFieldOfViewAndOnlyEnabledClipPlanes) {
    director_->Setup();
    camera_->nearClipPlane = 0.3f;
    camera_->farClipPlane = 1000.0f;
    auto* target = MakeCamera("Target", Vector3(1, 2, 3), engine::math::Euler(0, 90, 0));
    target->fieldOfView = 45.0f;
    target->farClipPlane.enabled = true;
    director_->SetVirtualCamera(target, -1.0f);
    EXPECT_FALSE(director_->transitioning());
    Frames(1);
    EXPECT_TRUE(Near(RealPosition(), Vector3(1, 2, 3)));
    EXPECT_TRUE(
        testing_support::SameRotation(camera_->transform()->rotation(), engine::math::Euler(0, 90, 0)));
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 45.0f);
    EXPECT_FLOAT_EQ(camera_->nearClipPlane, 0.3f);
    EXPECT_FLOAT_EQ(camera_->farClipPlane, 50.0f);
}

TEST_F(CameraSystemTest, ABlendIsHalfwayAtHalfItsDurationAndLandsOnTheMovingTarget) {
    director_->Setup();
    auto* target = MakeCamera("Target", Vector3(0, 0, 10));
    director_->SetVirtualCamera(target, 1.0f);
    EXPECT_TRUE(director_->transitioning());
    Frames(30);  // half a second of steps
    EXPECT_NEAR(RealPosition().z, 5.0f, 0.05f);
    EXPECT_NEAR(camera_->fieldOfView, 60.0f, 1e-3f);

    target->transform()->SetPosition(Vector3(0, 0, 20));
    Frames(40);
    EXPECT_FALSE(director_->transitioning());
    EXPECT_TRUE(Near(RealPosition(), Vector3(0, 0, 20)));
}

TEST_F(CameraSystemTest, APauseHoldsABlendAndANewSwitchStartsFromThePresentPose) {
    director_->Setup();
    auto* first = MakeCamera("First", Vector3(0, 0, 10));
    auto* second = MakeCamera("Second", Vector3(10, 0, 0));
    director_->SetVirtualCamera(first, 1.0f);
    Frames(30);
    engine::Time::SetTimeScale(0.0f);
    Vector3 held = RealPosition();
    Frames(30);
    EXPECT_TRUE(Near(RealPosition(), held));
    engine::Time::SetTimeScale(1.0f);

    director_->SetVirtualCamera(second, 1.0f);
    Frames(1);  // the new blend's first step: barely moved from where the old one stopped
    EXPECT_TRUE(Near(RealPosition(), held, 0.05f));
    Frames(70);
    EXPECT_TRUE(Near(RealPosition(), Vector3(10, 0, 0)));
}

TEST_F(CameraSystemTest, ShakeAddsToTheRealCameraAndDecaysAway) {
    director_->Setup();
    auto* target = MakeCamera("Target", Vector3(0, 0, 0));
    director_->SetVirtualCamera(target, 0.0f);
    game::CameraShaker::ShakeData data;
    shaker_->AddShakeInstance(data, 1.0f);
    game::CameraShakeImpactData asset;
    asset.shakeData = data;
    shaker_->Shake(&asset, 1.0f);
    Frames(6);
    EXPECT_TRUE(Near(RealPosition(), shaker_->shakePosition));
    EXPECT_GT(engine::math::Magnitude(shaker_->shakePosition), 0.0f);
    EXPECT_TRUE(testing_support::SameRotation(camera_->transform()->rotation(), shaker_->shakeRotation));
    Frames(30);
    EXPECT_FALSE(shaker_->shaking());
    EXPECT_TRUE(Near(RealPosition(), Vector3(0.0f)));
    EXPECT_TRUE(testing_support::SameRotation(camera_->transform()->rotation(), engine::math::Identity));
}

class LevelCompleteSelectionTest : public testing_support::CameraTest {
  protected:
    void SetUp() override {
        CameraTest::SetUp();
        director_->Setup();
        common_ = MakeCamera<game::LevelCompleteCamera>("LevelComplete", Vector3(0, 0, 0));
        director_->cameras.levelComplete = common_;
        PlaceTarget(Vector3(4, 0, 7));
    }

    game::LevelCompleteCamera* common_ = nullptr;
};

TEST_F(LevelCompleteSelectionTest, TheLevelsOwnCameraWinsElseTheCommonOneFollowsThePlayersEyes) {
    director_->SetCameraByType(GameCameraType::LevelComplete, 0.0f);
    EXPECT_EQ(director_->currentVirtualCamera(), common_);
    EXPECT_TRUE(Near(common_->follow.followTargetPoint, Vector3(4, 1.59f, 7)));

    auto* own = MakeCamera("PatternCamera", Vector3(9, 9, 9));
    level_.levelCompleteCameras = {own};
    director_->SetCameraByType(GameCameraType::LevelComplete, 0.0f);
    EXPECT_EQ(director_->currentVirtualCamera(), own);
}

TEST_F(LevelCompleteSelectionTest, TheLevelCompleteCurveIsUsedWhateverCurveIsGiven) {
    auto* own = MakeCamera("PatternCamera", Vector3(0, 0, 8));
    level_.levelCompleteCameras = {own};
    director_->curves.levelCompleteCurve = game::Curves::CreateStraight(1.0f);  // lands at once
    director_->SetCameraByType(GameCameraType::LevelComplete, game::Curves::CreateSmooth(1.0f), 0.75f);
    Frames(1);
    EXPECT_TRUE(Near(RealPosition(), Vector3(0, 0, 8)));
}

}  // namespace
