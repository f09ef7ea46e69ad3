// The pet's endings: the follower, the rescue from the drone with its crosshair, fall, level-end
// volume and the hero's closing run, and the drone cutscene's keyframe calls and return to play.
#include <gtest/gtest.h>

#include "cutscene_fixture.hpp"
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "game/levels/cutscenes/corgi.hpp"
#include "game/levels/cutscenes/corgi_drone_animator.hpp"
#include "game/levels/cutscenes/corgi_drone_cutscene.hpp"
#include "game/levels/cutscenes/corgi_graphics.hpp"
#include "game/levels/cutscenes/corgi_rescue_sequence.hpp"
#include "game/levels/triggers/generic_trigger.hpp"
#include "game/pawns/detection/pawn_detector.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/pawn_collider_group.hpp"
#include "support/math_expect.hpp"

namespace {

using game::GameState;
using testing_support::Near;
using testing_support::State;

class PetCutscenesTest : public testing_support::CutsceneTest {
  protected:
    // The pet with its model's animator.
    game::Corgi* MakePet(engine::Vector3 position) {
        engine::SceneObject* object = Create("Corgi");
        object->transform()->SetPosition(position);
        auto* pet = object->AddComponent<game::Corgi>();
        auto* graphics = object->AddComponent<game::CorgiGraphics>();
        graphics->animator =
            TriggerAnimator("CorgiModel", {"SadDog", "HappyDog", "DroneCatch"}, object->transform());
        pet->graphics = graphics;
        return pet;
    }
    engine::Transform* Point(const std::string& name, engine::Vector3 position, bool active = true) {
        engine::SceneObject* object = Create(name);
        object->transform()->SetPosition(position);
        object->SetActive(active);
        return object->transform();
    }
};

TEST_F(PetCutscenesTest, APetFollowsOnlyWithAPointAssignedAndFollowingOnWithinItsSpeeds) {
    game::Corgi* pet = MakePet({0, 0, 0});
    pet->settings.moveSpeed = 6.0f;
    engine::Transform* point = Point("Point", {0, 0, 10});
    point->SetRotation(engine::math::Euler(0, 90, 0));
    pet->AssignFollowPoint(point);
    EXPECT_EQ(pet->rotatePoint.get(), point);
    Frames(30);
    EXPECT_TRUE(Near(pet->transform()->position(), {0, 0, 0}));
    pet->FollowPoint = true;
    Frames(30);
    EXPECT_TRUE(Near(pet->transform()->position(), {0, 0, 3}, 0.01f));
    EXPECT_NEAR(engine::math::Angle(pet->transform()->rotation(), point->rotation()), 20.0f, 0.5f);
    pet->RemoveFollowPoint();
    Frames(30);
    EXPECT_TRUE(Near(pet->transform()->position(), {0, 0, 3}, 0.01f));
    EXPECT_FALSE(pet->followPoint);
}

class CorgiRescueTest : public PetCutscenesTest {
  protected:
    void SetUp() override {
        PetCutscenesTest::SetUp();
        player_ = MakePlayer({0, 0, 0});
        engine::SceneObject* object = Create("Rescue");
        object->SetActive(false);
        rescue_ = object->AddComponent<game::CorgiRescueSequence>();
        rescue_->pet = MakePet({0, 8, 30});
        rescue_->pet->gameObject()->SetActive(false);
        rescue_->droneParentTransform = Point("Drone", {0, 9, 30}, false);
        rescue_->droneTransform = rescue_->droneParentTransform;
        rescue_->catchedFollowPoint = Point("Grip", {0, 8, 30});
        rescue_->corgiFallPoint = Point("Landing", {0, 0, 30});
        rescue_->levelCompleteTrigger = Point("LevelEnd", {0, 0, 32}, false);
        rescue_->playerGoToPoint = Point("GoTo", {0, 0, 14});
        object->SetActive(true);
        Frames(1);
    }
    bool PetHappy() const { return State(*rescue_->pet->Graphics()->animator) == "HappyDog"; }

    game::Player* player_ = nullptr;
    game::CorgiRescueSequence* rescue_ = nullptr;
};

TEST_F(CorgiRescueTest, TheCrosshairShowsFiveSecondsAfterTheDroneUnlessItWasHitBefore) {
    rescue_->ActivateDrone();
    EXPECT_TRUE(rescue_->droneParentTransform->gameObject()->activeSelf());
    EXPECT_TRUE(rescue_->pet->gameObject()->activeSelf());
    Frames(1);
    EXPECT_EQ(State(*rescue_->pet->Graphics()->animator), "DroneCatch");
    Frames(290);
    EXPECT_FALSE(rescue_->crosshairVisible);
    Frames(10);
    EXPECT_TRUE(rescue_->crosshairVisible);
}

TEST_F(CorgiRescueTest, ADroneShotWithinFiveSecondsNeverShowsTheCrosshair) {
    rescue_->ActivateDrone();
    Frames(120);
    rescue_->DroneAttacked();
    Frames(600);
    EXPECT_FALSE(rescue_->crosshairVisible);
}

TEST_F(CorgiRescueTest, TheViewTurnsToTheDroneOnceThePlayerComesWithinTheFocusDistance) {
    Frames(10);
    player_->transform()->SetPosition({0, 0, 25});
    Frames(1);
    EXPECT_FALSE(player_->focusPoint) << "the drone is not yet activated";
    rescue_->ActivateDrone();
    player_->transform()->SetPosition({0, 0, 20});
    Frames(1);
    EXPECT_FALSE(player_->focusPoint);
    player_->transform()->SetPosition({0, 0, 26});
    Frames(1);
    EXPECT_EQ(player_->focusPoint.get(), rescue_->droneTransform.get());
    EXPECT_TRUE(rescue_->droneFocusToggled);
}

TEST_F(CorgiRescueTest, APetEightUnitsUpFallsOnceForTwoSecondsAndTurnsHappyAfterOne) {
    rescue_->ActivateDrone();
    Frames(1);
    rescue_->DroneDestroyed();
    EXPECT_FALSE(rescue_->pet->followPoint);
    Frames(57);  // 0.95 s
    EXPECT_FALSE(PetHappy());
    // A second destroyed call changes nothing.
    rescue_->DroneDestroyed();
    Frames(6);  // 1.05 s
    EXPECT_TRUE(PetHappy());
    Frames(54);  // 1.95 s
    EXPECT_GT(rescue_->pet->transform()->position().y, 0.1f);
    EXPECT_FALSE(rescue_->levelCompleteTrigger->gameObject()->activeSelf());
    Frames(6);
    EXPECT_TRUE(Near(rescue_->pet->transform()->position(), {0, 0, 30}));
    EXPECT_TRUE(rescue_->levelCompleteTrigger->gameObject()->activeSelf());
    EXPECT_EQ(player_->focusPoint.get(), rescue_->pet->transform());
}

TEST_F(CorgiRescueTest, AHeroFourteenUnitsAwayReachesItsSpotTwoSecondsAfterCompletionThenTurnsAround) {
    game::EventManager::levelCompletedEvent().Invoke();
    game::PawnRig& rig = RigOf(*player_);
    EXPECT_FALSE(player_->enabled());
    EXPECT_TRUE(player_->body->rigidbody->isKinematic());
    Frames(1);
    EXPECT_EQ(State(*rig.anim), "RunToHeli");
    Frames(60);
    EXPECT_TRUE(Near(player_->transform()->position(), {0, 0, 7}, 0.3f));
    Frames(58);  // 1.97 s
    EXPECT_LT(player_->transform()->position().z, 14.0f);
    EXPECT_NE(rig.pawnAnimator->rootRotationMode, game::PawnAnimator::RootRotationMode::ApplyTransform);
    Frames(4);
    EXPECT_TRUE(Near(player_->transform()->position(), {0, 0, 14}));
    EXPECT_EQ(rig.pawnAnimator->rootRotationMode, game::PawnAnimator::RootRotationMode::ApplyTransform);
    EXPECT_TRUE(rig.anim->GetBool(engine::Animator::StringToHash("MainMenuPose")));
    Frames(1);
    EXPECT_EQ(State(*rig.anim), "TurnAround");
}

class CorgiDroneCutsceneTest : public PetCutscenesTest {
  protected:
    void SetUp() override {
        PetCutscenesTest::SetUp();
        player_ = MakePlayer({0, 0, 0});
        engine::SceneObject* object = Create("DroneCutscene");
        cutscene_ = object->AddComponent<game::CorgiDroneCutscene>();
        cutscene_->corgiFocusCamera = Create("CorgiCamera")->AddComponent<game::StaticCamera>();
        engine::SceneObject* start = Create("StartTrigger");
        start->SetActive(false);
        cutscene_->cutsceneStartTrigger = start->AddComponent<game::GenericTrigger>();

        engine::SceneObject* drone = Create("DroneRoot");
        drone->SetActive(false);
        animator_ = drone->AddComponent<game::CorgiDroneAnimator>();
        animator_->droneParentTransform = drone->transform();
        animator_->droneParentAnimator = TriggerAnimator("Flight", {}, drone->transform());
        animator_->droneParentAnimator->SetEnabled(false);
        animator_->droneContentsAnimator = TriggerAnimator("Contents", {"DroneCatch"}, drone->transform());
        animator_->cutscene = cutscene_;
        animator_->pet = MakePet({0, 0, 10});
        animator_->catchedFollowPoint = Point("Grip", {0, 5, 10});
        animator_->catchedRotatePoint = Point("GripTurn", {0, 5, 10});
        animator_->helicopterTransform = Point("Helicopter", {0, 10, 40}, false);
        animator_->helicopterAnimator = TriggerAnimator("HeliModel", {"HeliFlyIn"});
        animator_->levelFinishZone = Point("FinishZone", {0, 0, 40}, false);
        cutscene_->corgiDroneAnimator = animator_;
        manager_->SetGameState(GameState::Gameplay);
        Frames(1);
    }

    game::Player* player_ = nullptr;
    game::CorgiDroneCutscene* cutscene_ = nullptr;
    game::CorgiDroneAnimator* animator_ = nullptr;
};

TEST_F(CorgiDroneCutsceneTest, TheStartVolumeOpensOnlyOnceNoEnemyIsTargeted) {
    auto* enemy = Create("Enemy")->AddComponent<game::Pawn>();
    auto* detector = player_->gameObject()->AddComponent<game::PawnDetector>();
    player_->detector = detector;
    detector->targetPawn = enemy;
    cutscene_->NearbyEnemyCheck();
    Frames(30);
    EXPECT_FALSE(cutscene_->cutsceneStartTrigger->gameObject()->activeSelf());
    detector->targetPawn = nullptr;
    Frames(1);
    EXPECT_TRUE(cutscene_->cutsceneStartTrigger->gameObject()->activeSelf());
}

TEST_F(CorgiDroneCutsceneTest, TheCutsceneFramesThePetAndFliesTheDroneInAQuarterSecondLater) {
    cutscene_->ActivateCutscene();
    EXPECT_EQ(manager_->gameState, GameState::Cutscene);
    EXPECT_FALSE(player_->controls->enabled());
    EXPECT_EQ(director_->currentVirtualCamera(), cutscene_->corgiFocusCamera.get());
    Frames(13);
    EXPECT_FALSE(animator_->droneParentTransform->gameObject()->activeSelf());
    Frames(3);
    EXPECT_TRUE(animator_->droneParentTransform->gameObject()->activeSelf());
    EXPECT_TRUE(animator_->droneParentAnimator->enabled());
}

TEST_F(CorgiDroneCutsceneTest, TheKeyframeCallsCatchThePetBringTheHelicopterAndPutTheDroneAway) {
    animator_->StartDroneFlying();
    animator_->DroneCatchPet();
    animator_->DroneCatch();
    animator_->CatchCorgi();
    Frames(10);
    EXPECT_EQ(State(*animator_->pet->Graphics()->animator), "DroneCatch");
    EXPECT_EQ(State(*animator_->droneContentsAnimator), "DroneCatch");
    EXPECT_TRUE(Near(animator_->pet->transform()->position(), {0, 5, 10}));

    // Slowed time stretches the finish zone's wait but not the helicopter's appearance.
    engine::Time::SetTimeScale(0.5f);
    animator_->HelicopterFlyIn();
    Frames(5);
    EXPECT_FALSE(animator_->helicopterTransform->gameObject()->activeSelf());
    Frames(2);
    EXPECT_TRUE(animator_->helicopterTransform->gameObject()->activeSelf());
    EXPECT_EQ(State(*animator_->helicopterAnimator), "HeliFlyIn");
    // Put away before the zone opens, the drone does not cut the wait short.
    animator_->DisablePetAndDrone();
    EXPECT_FALSE(animator_->pet->gameObject()->activeSelf());
    EXPECT_FALSE(animator_->droneParentTransform->gameObject()->activeSelf());
    engine::Time::SetTimeScale(1.0f);
    Frames(226);  // 3.8 s of game time since the call
    EXPECT_FALSE(animator_->levelFinishZone->gameObject()->activeSelf());
    Frames(16);
    EXPECT_TRUE(animator_->levelFinishZone->gameObject()->activeSelf());
}

TEST_F(CorgiDroneCutsceneTest, TheControlsComeBackASecondAfterTheReturnToFirstPerson) {
    cutscene_->ActivateCutscene();
    Frames(30);
    animator_->CatchCorgi();
    animator_->ReturnToFirstPerson();
    EXPECT_FALSE(animator_->pet->FollowPoint);
    EXPECT_EQ(manager_->gameState, GameState::Gameplay);
    EXPECT_EQ(director_->currentVirtualCamera(), director_->cameras.firstPerson.get());
    Frames(57);
    EXPECT_FALSE(player_->controls->enabled());
    Frames(6);
    EXPECT_TRUE(player_->controls->enabled());
}

}  // namespace
