// The player as the cameras see it: the record its camera target writes from its parts, the
// first-person view's requests reaching the rotator and the detector, and the view driven by
// the player through the director.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/pawns/detection/player_detector.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_animator.hpp"
#include "game/pawns/graphics/pawn_graphics.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/camera/camera_sources.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/presentation/camera/first_person_camera.hpp"
#include "game/presentation/camera/fp_camera_behaviour.hpp"
#include "game/presentation/camera/i_camera_target_source.hpp"
#include "support/engine_fixture.hpp"
#include "support/math_expect.hpp"

namespace {

using engine::Vector3;
using game::CameraSources;
using game::FPCameraBehaviourType;
using game::TraversalType;
using testing_support::Near;

constexpr float EYE_HEIGHT = game::FPCameraBehaviour::CAMERA_DEFAULT_HEIGHT;

// A skin whose look points the test places.
class PointsSkin : public game::PawnSkin {
  public:
    Vector3 centre{0.0f};
    Vector3 dynamic{0.0f};
    Vector3 GetCenterLookAtPoint() const override { return centre; }
    Vector3 GetDynamicLookAtPoint() const override { return dynamic; }
    Vector3 GetEyePoint() const override { return centre; }
};

// The player stands at PLAYER_POSITION with its eyes at EYES and its camera bone at CHEST.
// Its pawn is disabled, so its parts hold still and keep what a test sets: targets,
// velocities, the traversal kind. The director's first-person camera is in the scene.
class PlayerCameraTargetTest : public testing_support::EngineTest {
  public:
    static inline const Vector3 PLAYER_POSITION{12.0f, 0.0f, 16.0f};
    static inline const Vector3 EYES{12.0f, 1.7f, 16.1f};
    static inline const Vector3 CHEST{12.0f, 1.2f, 16.0f};

    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneObject* real = Create("Main Camera");
        director_ = Create("CameraSystem")->AddComponent<game::CameraSystem>();
        director_->camera = real->AddComponent<engine::Camera>();
        focus_ = Create("FocusPoint")->transform();
        director_->focusPoint = focus_;
        view_ = Create("FirstPerson")->AddComponent<game::FirstPersonCamera>();
        director_->cameras.firstPerson = view_;
        director_->Setup();

        engine::SceneObject* object = Create("Player");
        object->transform()->SetPosition(PLAYER_POSITION);
        body_ = object->AddComponent<game::PawnBody>();
        rotator_ = object->AddComponent<game::PawnRotator>();
        detector_ = object->AddComponent<game::PlayerDetector>();
        inventory_ = object->AddComponent<game::PawnInventory>();
        combat_ = object->AddComponent<game::PlayerCombatSystem>();
        traversal_ = object->AddComponent<game::PawnTraversalSystem>();
        auto* graphics = object->AddComponent<game::PawnGraphics>();
        player_ = object->AddComponent<game::Player>();
        player_->SetEnabled(false);

        engine::SceneObject* skinObject = Create("Skin", object->transform());
        skin_ = skinObject->AddComponent<game::HumanoidSkin>();
        rig_ = skinObject->AddComponent<game::PawnRig>();
        animator_ = skinObject->AddComponent<game::PawnAnimator>();
        rig_->pawnAnimator = animator_;
        eyes_ = Create("Eyes", skinObject->transform())->transform();
        eyes_->SetPosition(EYES);
        rig_->eyePointHolder = eyes_;
        engine::Transform* chest = Create("Chest", skinObject->transform())->transform();
        chest->SetPosition(CHEST);
        rig_->bones.cameraLookAtTarget = chest;
        skin_->rig = rig_;
        graphics->skinInstance = skin_;
    }

    // Into first person: a fresh running look.
    void Activate() { director_->SetVirtualCamera(view_, 0.0f); }

    // A live enemy whose skin's centre look point is `centre`; disabled, as the player is.
    struct Enemy {
        game::Pawn* pawn;
        game::PawnHealth* health;
        PointsSkin* skin;
    };
    Enemy MakeEnemy(const std::string& name, Vector3 position, Vector3 centre) {
        engine::SceneObject* object = Create(name);
        object->transform()->SetPosition(position);
        auto* health = object->AddComponent<game::PawnHealth>();
        auto* graphics = object->AddComponent<game::PawnGraphics>();
        auto* pawn = object->AddComponent<game::Pawn>();
        auto* skin = Create(name + "Skin", object->transform())->AddComponent<PointsSkin>();
        skin->centre = centre;
        skin->dynamic = centre;
        graphics->skinInstance = skin;
        pawn->SetEnabled(false);
        return {pawn, health, skin};
    }

    game::CameraSystem* director_ = nullptr;
    engine::Transform* focus_ = nullptr;
    game::FirstPersonCamera* view_ = nullptr;
    game::Player* player_ = nullptr;
    game::PawnBody* body_ = nullptr;
    game::PawnRotator* rotator_ = nullptr;
    game::PlayerDetector* detector_ = nullptr;
    game::PawnInventory* inventory_ = nullptr;
    game::PlayerCombatSystem* combat_ = nullptr;
    game::PawnTraversalSystem* traversal_ = nullptr;
    game::HumanoidSkin* skin_ = nullptr;
    game::PawnRig* rig_ = nullptr;
    game::PawnAnimator* animator_ = nullptr;
    engine::Transform* eyes_ = nullptr;
};

TEST_F(PlayerCameraTargetTest, TheRecordHoldsWhatThePlayersPartsShow) {
    body_->localVelocity = Vector3(1, -2, 3);
    body_->grounded = false;
    rotator_->direction = 10.0f;
    rotator_->directionTarget = 30.0f;
    traversal_->type = TraversalType::Climbing;
    player_->currentLevelTime = 42.0f;
    engine::Transform* point = Create("Point")->transform();
    point->SetPosition(Vector3(4, 6, 30));
    player_->focusPoint = point;
    detector_->radius = 9.0f;
    Enemy enemy = MakeEnemy("Enemy", Vector3(16, 0, 20), Vector3(16, 1.2f, 20));
    enemy.skin->dynamic = Vector3(17, 0.2f, 22);
    enemy.health->isAlive = false;
    detector_->targetPawn = enemy.pawn;
    detector_->nearestPawn = enemy.pawn;
    inventory_->hasEquippedExternalWeapon = true;

    const game::CameraTarget& seen = CameraSources::WriteTarget();
    EXPECT_TRUE(seen.present);
    EXPECT_TRUE(Near(seen.position, PLAYER_POSITION));
    ASSERT_TRUE(seen.skin.has_value());
    EXPECT_TRUE(Near(seen.skin->position, PLAYER_POSITION));
    EXPECT_TRUE(Near(seen.skin->eyePoint, EYES));
    EXPECT_TRUE(Near(seen.skin->lookAtPoint, CHEST));
    ASSERT_TRUE(seen.body.has_value());
    EXPECT_TRUE(Near(seen.body->localVelocity, Vector3(1, -2, 3)));
    EXPECT_FALSE(seen.body->grounded);
    ASSERT_TRUE(seen.heading.has_value());
    EXPECT_FLOAT_EQ(seen.heading->direction, 10.0f);
    EXPECT_FLOAT_EQ(seen.heading->directionTarget, 30.0f);
    EXPECT_EQ(seen.traversal, TraversalType::Climbing);
    EXPECT_FALSE(seen.zipline.has_value());
    EXPECT_FLOAT_EQ(seen.levelTime, 42.0f);
    ASSERT_TRUE(seen.focusPoint.has_value());
    EXPECT_TRUE(Near(*seen.focusPoint, Vector3(4, 6, 30)));
    ASSERT_TRUE(seen.detector.has_value());
    EXPECT_FLOAT_EQ(seen.detector->radius, 9.0f);
    EXPECT_TRUE(seen.detector->nearestPawn);
    ASSERT_TRUE(seen.detector->target.has_value());
    const game::CameraTarget::AimTarget& aimed = *seen.detector->target;
    EXPECT_TRUE(aimed.active);
    EXPECT_FALSE(aimed.alive);
    EXPECT_TRUE(Near(aimed.position, Vector3(16, 0, 20)));
    EXPECT_TRUE(Near(aimed.centre.value_or(Vector3(0.0f)), Vector3(16, 1.2f, 20)));
    EXPECT_TRUE(Near(aimed.body.value_or(Vector3(0.0f)), Vector3(17, 0.2f, 22)));
    EXPECT_TRUE(seen.onMountedGun);

    // Whether the view turns the body follows the animator's root rotation.
    struct Case {
        game::PawnAnimator::RootRotationMode mode;
        bool turnedByAnimator;
    };
    for (const Case c : {Case{game::PawnAnimator::RootRotationMode::Off, false},
                         Case{game::PawnAnimator::RootRotationMode::UseRotator, true},
                         Case{game::PawnAnimator::RootRotationMode::ApplyTransform, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        animator_->rootRotationMode = c.mode;
        EXPECT_EQ(CameraSources::WriteTarget().heading->turnedByAnimator, c.turnedByAnimator);
    }
}

TEST_F(PlayerCameraTargetTest, PartsThePlayerLacksAreAbsentFromTheRecord) {
    engine::SceneObject* target = Create("Bare target");
    target->transform()->SetPosition(Vector3(1, 0, 1));
    auto* bare = target->AddComponent<game::Pawn>();
    bare->SetEnabled(false);
    detector_->targetPawn = bare;
    const game::CameraTarget::AimTarget aimed = *CameraSources::WriteTarget().detector->target;
    EXPECT_TRUE(aimed.alive);  // no health: never dead
    EXPECT_TRUE(Near(aimed.position, Vector3(1, 0, 1)));
    EXPECT_FALSE(aimed.centre.has_value());
    EXPECT_FALSE(aimed.body.has_value());
    target->SetActive(false);
    EXPECT_FALSE(CameraSources::WriteTarget().detector->target->active);

    engine::Destroy(player_->gameObject());
    Frames(1);
    EXPECT_EQ(CameraSources::TargetSource(), nullptr);
    Create("Other player")->AddComponent<game::Player>()->SetEnabled(false);
    const game::CameraTarget& seen = CameraSources::WriteTarget();
    EXPECT_TRUE(seen.present);
    EXPECT_FALSE(seen.skin.has_value());
    EXPECT_FALSE(seen.body.has_value());
    EXPECT_FALSE(seen.heading.has_value());
    EXPECT_FALSE(seen.detector.has_value());
    EXPECT_EQ(seen.traversal, TraversalType::Normal);
    EXPECT_FALSE(seen.focusPoint.has_value());
    EXPECT_FALSE(seen.onMountedGun);
}

TEST_F(PlayerCameraTargetTest, TheViewsRequestsReachTheRotatorAndTheDetector) {
    Frames(1);  // past time 0, where a switch cooldown of 0 still runs
    game::ICameraTargetSource* source = CameraSources::TargetSource();
    ASSERT_NE(source, nullptr);
    rotator_->LookAt(Vector3(0, 0, 50));
    source->TurnBody(123.0f);
    EXPECT_EQ(rotator_->lookAtMode, game::PawnRotator::LookAtMode::Direction);
    EXPECT_FLOAT_EQ(rotator_->directionTarget, 123.0f);

    Enemy first = MakeEnemy("First", Vector3(16, 0, 20), Vector3(16, 1.2f, 20));
    Enemy nearest = MakeEnemy("Nearest", Vector3(13, 0, 17), Vector3(13, 1.2f, 17));
    detector_->targetPawn = first.pawn;
    detector_->nearestPawn = nearest.pawn;
    detector_->allowTargetSwitchTime = engine::Time::time() + 10.0f;
    source->SwitchAimTargetToNearest();
    EXPECT_FALSE(source->ClearAimTarget());
    EXPECT_EQ(detector_->targetPawn.get(), first.pawn);

    detector_->allowTargetSwitchTime = 0.0f;
    source->SwitchAimTargetToNearest();
    EXPECT_EQ(detector_->targetPawn.get(), nearest.pawn);
    detector_->allowTargetSwitchTime = 0.0f;
    EXPECT_TRUE(source->ClearAimTarget());
    EXPECT_EQ(detector_->targetPawn.get(), nullptr);
}

TEST_F(PlayerCameraTargetTest, EachFrameTheViewTurnsTheBodyKeepsTheFocusPointAheadAndSitsAtTheEyes) {
    Activate();
    engine::Transform* point = Create("Point")->transform();
    point->SetPosition(Vector3(30, 8, 16));
    player_->SetFocusPoint(point);
    view_->yawOffset = 10.0f;
    view_->pitchOffset = -5.0f;
    view_->localOffset = Vector3(0.0f, 0.1f, 0.2f);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        const float yawBefore = view_->yaw;
        // The eyes move before the frame: the view sits at them in that same frame.
        const Vector3 eyes = EYES + Vector3(0.0f, 0.0f, 0.1f * static_cast<float>(frame));
        eyes_->SetPosition(eyes);
        Frames(1);
        EXPECT_NE(view_->yaw, yawBefore);  // easing toward the focus point
        EXPECT_FLOAT_EQ(rotator_->directionTarget, view_->yaw + 10.0f);
        const engine::Quaternion rotation =
            engine::math::Euler(view_->pitch - 5.0f, view_->yaw + 10.0f, view_->roll);
        EXPECT_TRUE(testing_support::SameRotation(view_->transform()->rotation(), rotation));
        EXPECT_TRUE(
            Near(view_->transform()->position(), eyes + engine::math::Rotate(rotation, view_->localOffset)));
        EXPECT_TRUE(
            Near(focus_->position(), PLAYER_POSITION + Vector3(0.0f, EYE_HEIGHT, 0.0f) +
                                         engine::math::Rotate(rotation, engine::math::Forward) * 5.0f));
    }

    // An animator that turns the body through the rotator itself keeps the camera off it.
    animator_->rootRotationMode = game::PawnAnimator::RootRotationMode::UseRotator;
    rotator_->directionTarget = -1.0f;
    Frames(1);
    EXPECT_EQ(rotator_->directionTarget, -1.0f);
}

TEST_F(PlayerCameraTargetTest, AFocusPointTakesTheViewUnlessItFightsAndGivesItBackWhenCleared) {
    struct Case {
        FPCameraBehaviourType present;
        FPCameraBehaviourType expected;
    };
    const Case cases[] = {
        {FPCameraBehaviourType::Normal, FPCameraBehaviourType::FocusPoint},
        {FPCameraBehaviourType::Zipline, FPCameraBehaviourType::FocusPoint},
        {FPCameraBehaviourType::Combat, FPCameraBehaviourType::Combat},
    };
    Activate();
    detector_->targetPawn = MakeEnemy("Enemy", Vector3(16, 0, 20), Vector3(16, 1.2f, 20)).pawn;
    engine::Transform* point = Create("Point")->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.present));
        player_->ClearFocusPoint();
        view_->SetBehaviour(c.present);
        player_->SetFocusPoint(point);
        EXPECT_EQ(view_->behaviourType(), c.expected);
    }

    detector_->targetPawn = nullptr;
    view_->SetBehaviour(FPCameraBehaviourType::FocusPoint);
    player_->ClearFocusPoint();
    Frames(1);
    EXPECT_EQ(view_->behaviourType(), FPCameraBehaviourType::Normal);
}

TEST_F(PlayerCameraTargetTest, ThePlayersCombatModeChangesReachOnlyTheActiveCombatLook) {
    Activate();
    detector_->targetPawn = MakeEnemy("Enemy", Vector3(16, 0, 20), Vector3(16, 1.2f, 20)).pawn;
    view_->SetBehaviour(FPCameraBehaviourType::Combat);
    struct Step {
        const char* name;
        bool fighting;
        game::CombatType mode;
        float yawSpeed;
    };
    const Step steps[] = {
        {"melee", true, game::CombatType::Melee, 9.0f},
        {"ranged", true, game::CombatType::Ranged, 5.0f},
        {"melee after combat", false, game::CombatType::Melee, 3.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (!step.fighting) {
            detector_->targetPawn = nullptr;
            view_->SetBehaviour(FPCameraBehaviourType::Normal);
        }
        combat_->onCombatModeSet(step.mode);
        Frames(61);
        EXPECT_FLOAT_EQ(view_->yawSpeed, step.yawSpeed);
    }
}

TEST_F(PlayerCameraTargetTest, ALostTargetIsDroppedOnceTheDetectorAllows) {
    struct Case {
        const char* name;
        std::function<void(Enemy&)> lose;
    };
    const Case cases[] = {
        {"beyond the detector's radius and 3",
         [](Enemy& e) { e.pawn->transform()->SetPosition(Vector3(12, 0, 16 + 8 + 3 + 0.1f)); }},
        {"inactive", [](Enemy& e) { e.pawn->gameObject()->SetActive(false); }},
    };
    Activate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy enemy = MakeEnemy(c.name, Vector3(16, 0, 20), Vector3(16, 1.2f, 20));
        detector_->targetPawn = enemy.pawn;
        view_->SetBehaviour(FPCameraBehaviourType::Combat);
        c.lose(enemy);
        detector_->allowTargetSwitchTime = engine::Time::time() + 10.0f;
        Frames(2);
        EXPECT_EQ(view_->behaviourType(), FPCameraBehaviourType::Combat);
        EXPECT_EQ(detector_->targetPawn.get(), enemy.pawn);
        detector_->allowTargetSwitchTime = 0.0f;
        Frames(1);
        EXPECT_EQ(view_->behaviourType(), FPCameraBehaviourType::Normal);
        EXPECT_EQ(detector_->targetPawn.get(), nullptr);
    }
}

// A dead target whose body lies 0.8 beside the player's feet, far below them.
TEST_F(PlayerCameraTargetTest, ADeadTargetAtThePlayersFeetMovesTheViewOn) {
    struct Case {
        const char* name;
        bool otherPawnNear;
        FPCameraBehaviourType expected;
    };
    const Case cases[] = {
        {"to the nearest other pawn", true, FPCameraBehaviourType::Combat},
        {"back to running", false, FPCameraBehaviourType::Normal},
    };
    Activate();
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy dead = MakeEnemy(std::string("Dead ") + c.name, Vector3(13, -3, 16), Vector3(13, -2, 16));
        dead.skin->dynamic = PLAYER_POSITION + Vector3(0.8f, -3.0f, 0.0f);
        dead.health->isAlive = false;
        Enemy other = MakeEnemy(std::string("Other ") + c.name, Vector3(16, 0, 20), Vector3(16, 1.2f, 20));
        detector_->targetPawn = dead.pawn;
        detector_->nearestPawn = c.otherPawnNear ? other.pawn : nullptr;
        detector_->allowTargetSwitchTime = 0.0f;
        view_->SetBehaviour(FPCameraBehaviourType::Combat);
        Frames(1);
        EXPECT_EQ(view_->behaviourType(), c.expected);
        EXPECT_EQ(detector_->targetPawn.get(), c.otherPawnNear ? other.pawn : nullptr);
    }
}

}  // namespace
