#include "game/presentation/camera/orbiting_camera.hpp"

#include "camera_fixture.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "game/presentation/camera/camera_move_waypoint.hpp"
#include "game/presentation/camera/game_over_camera.hpp"
#include "game/presentation/camera/level_complete_camera.hpp"
#include "game/presentation/camera/waypoint_camera.hpp"
#include "support/math_expect.hpp"

namespace {

using engine::Vector3;
using game::OrbitingCamera;
using testing_support::Near;

class OrbitingCameraTest : public testing_support::CameraTest {
  protected:
    OrbitingCamera* PointCamera(Vector3 point) {
        auto* orbit = MakeCamera<OrbitingCamera>("Orbit", Vector3(0.0f));
        orbit->follow.followTargetType = OrbitingCamera::FollowTargetType::Point;
        orbit->follow.followTargetPoint = point;
        return orbit;
    }
};

TEST_F(OrbitingCameraTest, ActivationShowsTheWantedPoseBehindTheFollowPoint) {
    OrbitingCamera* orbit = PointCamera(Vector3(0, 1, 0));
    orbit->eulers.yaw = 90.0f;
    orbit->distance = 4.0f;
    orbit->Activate();
    EXPECT_TRUE(Near(orbit->transform()->position(), Vector3(-4, 1, 0)));
    EXPECT_TRUE(testing_support::SameRotation(orbit->transform()->rotation(), engine::math::Euler(0, 90, 0)));
}

TEST_F(OrbitingCameraTest, ANegativeYawIsWrappedAndEasedTheShortWay) {
    OrbitingCamera* orbit = PointCamera(Vector3(0.0f));
    orbit->eulers.SnapYaw(10.0f);
    orbit->eulers.yaw = -30.0f;
    orbit->eulers.pitch = 120.0f;
    director_->Setup();
    director_->SetVirtualCamera(orbit, 0.0f);
    orbit->eulers.transformYaw = 10.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(orbit->eulers.yaw, 330.0f);
    EXPECT_FLOAT_EQ(orbit->eulers.pitch, 80.0f);
    EXPECT_LT(engine::math::DeltaAngle(10.0f, orbit->eulers.transformYaw), 0.0f);  // turned below 10, not up
    EXPECT_GT(engine::math::DeltaAngle(330.0f, orbit->eulers.transformYaw), 0.0f);
}

TEST_F(OrbitingCameraTest, CollisionMovesInFrontOfAWallAndBackOnceItIsGone) {
    engine::SceneObject* wall = Create("Wall");
    wall->transform()->SetPosition(Vector3(0, 0, -2.5f));
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(10, 10, 1));  // its face toward the camera at z = -2
    Frames(1);
    OrbitingCamera* orbit = PointCamera(Vector3(0.0f));
    orbit->collision = true;
    orbit->collisionLayers = engine::LayerMask(engine::LayerMask::ALL_LAYERS);
    orbit->Activate();
    EXPECT_NEAR(orbit->finalDistance, 1.7f, 0.06f);
    EXPECT_NEAR(orbit->transform()->position().z, -orbit->finalDistance, 1e-4f);

    wall->SetActive(false);
    Frames(1);
    orbit->OnLateUpdate();
    EXPECT_GT(orbit->finalDistance, 1.7f);
}

TEST_F(OrbitingCameraTest, WithNoDistanceTheCameraSitsOnTheFollowPoint) {
    OrbitingCamera* orbit = PointCamera(Vector3(3, 2, 1));
    orbit->distance = 0.0f;
    orbit->collision = true;
    orbit->Activate();
    orbit->OnLateUpdate();
    EXPECT_TRUE(Near(orbit->transform()->position(), Vector3(3, 2, 1)));
}

TEST_F(OrbitingCameraTest, TheLevelCompleteCameraAimsAheadThenAtTheHelicopterForItsWindowOnly) {
    auto* view = MakeCamera<game::LevelCompleteCamera>("LevelComplete", Vector3(0, 0, 0),
                                                       engine::math::Euler(0, 90, 0));
    view->follow.followTargetType = OrbitingCamera::FollowTargetType::Point;
    view->distance = 0.0f;
    view->eulers.yaw = 90.0f;  // authored to match its placement
    view->Activate();
    EXPECT_TRUE(testing_support::SameRotation(view->rotationTarget, engine::math::Euler(0, 90, 0)));

    level_.helicopterPivot = Vector3(0, 0, 5);  // the level's helicopter has come
    view->OnLateUpdate();
    EXPECT_TRUE(testing_support::SameRotation(view->rotationTarget, engine::math::Identity));

    view->Activate();  // a second activation does not reopen the window
    Frames(6 * 60 + 5);
    EXPECT_FALSE(view->updateTarget);
    level_.helicopterPivot = Vector3(5, 0, 0);
    view->OnLateUpdate();
    EXPECT_TRUE(testing_support::SameRotation(view->rotationTarget, engine::math::Identity));
}

TEST_F(OrbitingCameraTest, TheGameOverCameraAimsAtThePlayersLookAtBone) {
    game::CameraTarget& player = PlaceTarget(Vector3(0.0f));
    player.skin = game::CameraTarget::Skin{Vector3(0.0f), Vector3(0, 1.6f, 0), Vector3(0, 1, 0)};
    game::CameraSources::WriteTarget();

    auto* view = MakeCamera<game::GameOverCamera>("GameOver", Vector3(0.0f));
    view->follow.followTargetType = OrbitingCamera::FollowTargetType::Point;
    view->follow.followTargetPoint = Vector3(0, 1, -5);
    view->Activate();
    EXPECT_TRUE(testing_support::SameRotation(view->rotation, engine::math::Identity));
    EXPECT_FLOAT_EQ(view->eulers.yaw, 0.0f);
}

TEST_F(OrbitingCameraTest, AWaypointCameraMovesToItsWaypointAndStaysWithoutOne) {
    auto* idle = MakeCamera<game::WaypointCamera>("Idle", Vector3(1, 1, 1));
    idle->Activate();
    EXPECT_FALSE(idle->canMove);
    EXPECT_TRUE(Near(idle->transform()->position(), Vector3(1, 1, 1)));

    engine::SceneObject* stop = Create("Stop");
    stop->transform()->SetPosition(Vector3(0, 0, 10));
    auto* waypoint = stop->AddComponent<game::CameraMoveWaypoint>();
    auto* mover = MakeCamera<game::WaypointCamera>("Mover", Vector3(0.0f));
    mover->AssignWaypoints({waypoint});
    mover->Activate();
    EXPECT_TRUE(mover->canMove);
    EXPECT_EQ(mover->currentWaypoint(), waypoint);
    EXPECT_TRUE(Near(mover->transform()->position(), Vector3(0, 0, 10)));
}

}  // namespace
