#include "game/presentation/camera/first_person_camera.hpp"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "camera_fixture.hpp"
#include "engine/core/time.hpp"
#include "engine/spline/spline_path.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/pawns/combat/pawn_inventory.hpp"
#include "game/pawns/combat/player_combat_system.hpp"
#include "game/pawns/detection/player_detector.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_animator.hpp"
#include "game/pawns/graphics/pawn_graphics.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/camera/fp_camera_behaviour.hpp"
#include "game/presentation/camera/i_ledge_view.hpp"
#include "game/presentation/camera/i_zipline_ride.hpp"
#include "support/math_expect.hpp"

namespace {

using engine::Vector3;
using game::FPCameraBehaviourType;
using game::TraversalType;
using testing_support::Near;

constexpr float EYE_HEIGHT = game::FPCameraBehaviour::CAMERA_DEFAULT_HEIGHT;

// The yaw (0..360, 0 along +z) and pitch (positive looking down) from one point toward
// another, from the geometry alone.
struct Angles {
    float yaw;
    float pitch;
};
Angles Toward(Vector3 from, Vector3 to) {
    const Vector3 d = to - from;
    float yaw = std::atan2(d.x, d.z) * engine::math::Rad2Deg;
    if (yaw < 0.0f) yaw += 360.0f;
    return {yaw, -std::atan2(d.y, std::hypot(d.x, d.z)) * engine::math::Rad2Deg};
}

// A skin whose look points the test places.
class PointsSkin : public game::PawnSkin {
  public:
    Vector3 centre{0.0f};
    Vector3 dynamic{0.0f};
    Vector3 GetCenterLookAtPoint() const override { return centre; }
    Vector3 GetDynamicLookAtPoint() const override { return dynamic; }
    Vector3 GetEyePoint() const override { return centre; }
};

class FakeRide : public game::IZiplineRide {
  public:
    const engine::spline::SplinePath* rail = nullptr;
    const engine::spline::SplinePath* lookAt = nullptr;
    float distance = 0.0f;
    const engine::spline::SplinePath* RailPath() const override { return rail; }
    const engine::spline::SplinePath* LookAtPath() const override { return lookAt; }
    float RailDistance() const override { return distance; }
};

class FakeLedges : public game::ILedgeView {
  public:
    bool grabbing = false;
    std::optional<Vector3> nearest;
    bool IsGrabbing() const override { return grabbing; }
    std::optional<Vector3> NearestLedgePoint() const override { return nearest; }
};

// The player stands at PLAYER_POSITION with its eyes at EYES. Its pawn is disabled, so its
// parts hold still and keep what a test sets: targets, velocities, the traversal kind.
class FirstPersonCameraTest : public testing_support::CameraTest {
  public:
    static inline const Vector3 PLAYER_POSITION{12.0f, 0.0f, 16.0f};
    static inline const Vector3 EYES{12.0f, 1.7f, 16.1f};

    void SetUp() override {
        CameraTest::SetUp();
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
        engine::SceneObject* eyes = Create("Eyes", skinObject->transform());
        eyes->transform()->SetPosition(EYES);
        rig_->eyePointHolder = eyes->transform();
        skin_->rig = rig_;
        graphics->skinInstance = skin_;

        focus_ = Create("FocusPoint")->transform();
        director_->focusPoint = focus_;
        view_ = MakeCamera<game::FirstPersonCamera>("FirstPerson", Vector3(0.0f));
        director_->cameras.firstPerson = view_;
        director_->Setup();
    }

    // Public for the case tables.
    using EngineTest::Create;

    // Into first person: a fresh running look.
    void Activate() { director_->SetVirtualCamera(view_, 0.0f); }

    // A straight level path of length 100 from the origin to (60, 0, 80), with the player at
    // level time 20 (its own position), so the running look aims at (18, 0, 24).
    void MakeLevelPath() {
        Create("LevelManager")->AddComponent<game::LevelManager>();
        auto* level = Create("Level")->AddComponent<game::Level>();
        auto* pattern = Create("Pattern")->AddComponent<game::Pattern>();
        engine::SceneObject* end = Create("End", pattern->transform());
        end->transform()->SetPosition(Vector3(60, 0, 80));
        pattern->endPoint = end->transform();
        pattern->patternLength = pattern->pathEndTime = level->length = 100.0f;
        level->data = std::make_shared<game::LevelData>();
        level->data->patterns = {pattern};
        game::LevelManager::I->currentLevel = level;
        player_->currentLevelTime = 20.0f;
    }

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

    engine::spline::SplinePath* Course(const std::string& name, Vector3 from, Vector3 to) {
        auto* course = Create(name)->AddComponent<engine::spline::SplinePath>();
        course->bezierPath = engine::spline::BezierPath({from, to});
        return course;
    }

    // The camera's targets look from `from` toward `point`.
    void ExpectLooksAt(Vector3 from, Vector3 point) const {
        const Angles expected = Toward(from, point);
        EXPECT_NEAR(engine::math::DeltaAngle(view_->yawTarget, expected.yaw), 0.0f, 0.05f);
        EXPECT_NEAR(view_->pitchTarget, expected.pitch, 0.05f);
    }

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
    engine::Transform* focus_ = nullptr;
    game::FirstPersonCamera* view_ = nullptr;
    std::shared_ptr<FakeRide> ride_ = std::make_shared<FakeRide>();
    std::shared_ptr<FakeLedges> ledges_ = std::make_shared<FakeLedges>();
};

// What each behaviour looks at: set up, run a second (the running look eases its height),
// then the targets aim from `from` (the camera, unless given) at `point`.
struct LookCase {
    const char* name;
    std::function<void(FirstPersonCameraTest&)> setup;
    FPCameraBehaviourType behaviour;
    Vector3 point;
    std::optional<Vector3> from;
};

void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstPersonLookTest : public FirstPersonCameraTest, public testing::WithParamInterface<LookCase> {};

TEST_P(FirstPersonLookTest, LooksAtItsPoint) {
    const LookCase& c = GetParam();
    Activate();
    c.setup(*this);
    Frames(60);
    EXPECT_EQ(view_->behaviourType(), c.behaviour);
    ExpectLooksAt(c.from.value_or(view_->transform()->position()), c.point);
}

// The fighting look aims from 1.59 above the player's feet, below its eyes.
const Vector3 EYE_LEVEL = FirstPersonCameraTest::PLAYER_POSITION + Vector3(0.0f, EYE_HEIGHT, 0.0f);

// A 40 long rope along +x at height 10; the look-at course runs beside it, lower.
void Ride(FirstPersonCameraTest& f, float distance, bool withLookAtCourse) {
    f.ride_->rail = f.Course("Rope", Vector3(0, 10, 0), Vector3(40, 10, 0));
    if (withLookAtCourse) f.ride_->lookAt = f.Course("LookAt", Vector3(0, 5, 20), Vector3(40, 5, 20));
    f.ride_->distance = distance;
    f.view_->ziplineRide = f.ride_;
    f.traversal_->type = TraversalType::Zipline;
    f.view_->SetBehaviour(FPCameraBehaviourType::Zipline);
}

INSTANTIATE_TEST_SUITE_P(
    EachBehaviour, FirstPersonLookTest,
    testing::Values(
        LookCase{"PathAhead", [](FirstPersonCameraTest& f) { f.MakeLevelPath(); },
                 FPCameraBehaviourType::Normal, Vector3(18, EYE_HEIGHT, 24), std::nullopt},
        LookCase{"PathWhileFalling",
                 [](FirstPersonCameraTest& f) {
                     f.MakeLevelPath();
                     f.body_->grounded = false;
                     f.body_->localVelocity.y = -20.0f;  // dips by at most 10 x 0.75
                 },
                 FPCameraBehaviourType::Normal, Vector3(18, EYE_HEIGHT - 7.5f, 24), std::nullopt},
        LookCase{"PathWhileRising",
                 [](FirstPersonCameraTest& f) {
                     f.MakeLevelPath();
                     f.body_->grounded = false;
                     f.body_->localVelocity.y = 8.0f;  // lifts by at most 2 x 0.75
                 },
                 FPCameraBehaviourType::Normal, Vector3(18, EYE_HEIGHT + 1.5f, 24), std::nullopt},
        LookCase{"LedgeAboveTheCamera",
                 [](FirstPersonCameraTest& f) {
                     f.MakeLevelPath();
                     f.ledges_->nearest = Vector3(13, 3, 18);
                     f.view_->ledges = f.ledges_;
                     f.view_->SetBehaviour(FPCameraBehaviourType::Normal, true);
                 },
                 FPCameraBehaviourType::Normal, Vector3(13, 3, 18), std::nullopt},
        LookCase{"LedgeWhileHanging",
                 [](FirstPersonCameraTest& f) {
                     f.MakeLevelPath();
                     f.ledges_->nearest = Vector3(13, 3, 18);
                     f.ledges_->grabbing = true;
                     f.view_->ledges = f.ledges_;
                     f.view_->SetBehaviour(FPCameraBehaviourType::Normal, true);
                 },
                 FPCameraBehaviourType::Normal, Vector3(18, EYE_HEIGHT, 24), std::nullopt},
        LookCase{"LedgeBelowTheCamera",
                 [](FirstPersonCameraTest& f) {
                     f.MakeLevelPath();
                     f.ledges_->nearest = Vector3(13, 1.5f, 18);
                     f.view_->ledges = f.ledges_;
                     f.view_->SetBehaviour(FPCameraBehaviourType::Normal, true);
                 },
                 FPCameraBehaviourType::Normal, Vector3(18, EYE_HEIGHT, 24), std::nullopt},
        LookCase{"LiveTargetFromTheEyeHeight",
                 [](FirstPersonCameraTest& f) {
                     f.detector_->targetPawn =
                         f.MakeEnemy("Enemy", Vector3(16, 0, 20), Vector3(16, 1.2f, 20)).pawn;
                 },
                 FPCameraBehaviourType::Combat, Vector3(16, 1.2f, 20), EYE_LEVEL},
        LookCase{"DeadTargetsBodyAtItsCentreHeight",
                 [](FirstPersonCameraTest& f) {
                     const auto enemy = f.MakeEnemy("Enemy", Vector3(16, 0, 20), Vector3(16, 1.2f, 20));
                     enemy.skin->dynamic = Vector3(17, 0.2f, 22);
                     enemy.health->isAlive = false;
                     f.detector_->targetPawn = enemy.pawn;
                 },
                 FPCameraBehaviourType::Combat, Vector3(17, 1.2f, 22), EYE_LEVEL},
        LookCase{"ZiplineAlongItsLookAtCourse", [](FirstPersonCameraTest& f) { Ride(f, 10.0f, true); },
                 FPCameraBehaviourType::Zipline, Vector3(25, 6.5f, 20), std::nullopt},
        LookCase{"ZiplineLookAtCourseHeldAtItsEnd", [](FirstPersonCameraTest& f) { Ride(f, 38.0f, true); },
                 FPCameraBehaviourType::Zipline, Vector3(40, 6.5f, 20), std::nullopt},
        LookCase{"ZiplineDownAlongTheRope", [](FirstPersonCameraTest& f) { Ride(f, 10.0f, false); },
                 FPCameraBehaviourType::Zipline, Vector3(15, 6, 0), std::nullopt},
        LookCase{"FocusPoint",
                 [](FirstPersonCameraTest& f) {
                     engine::Transform* point = f.Create("Point")->transform();
                     point->SetPosition(Vector3(4, 6, 30));
                     f.player_->SetFocusPoint(point);
                 },
                 FPCameraBehaviourType::FocusPoint, Vector3(4, 6, 30), std::nullopt}),
    [](const testing::TestParamInfo<LookCase>& each) { return std::string(each.param.name); });

TEST_F(FirstPersonCameraTest, ZiplineTargetsHoldInTheRopesLastStretchAndOffTheRope) {
    Activate();
    ride_->rail = Course("Rope", Vector3(0, 10, 0), Vector3(40, 10, 0));
    ride_->distance = 20.0f;
    view_->ziplineRide = ride_;
    traversal_->type = TraversalType::Zipline;
    view_->SetBehaviour(FPCameraBehaviourType::Zipline);
    rotator_->direction = 10.0f;
    rotator_->directionTarget = 30.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(view_->rollTarget, -20.0f);  // banked against the turn
    const float yaw = view_->yawTarget;
    const float pitch = view_->pitchTarget;

    struct Case {
        const char* name;
        float distance;
        TraversalType traversal;
        bool rideDropped;  // the camera holds a ride its owner let go of
    };
    const Case cases[] = {
        {"last 4 units of the rope", 36.5f, TraversalType::Zipline, false},
        {"off the rope", 10.0f, TraversalType::Normal, false},
        {"ride over", 10.0f, TraversalType::Zipline, true},
    };
    rotator_->directionTarget = -40.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ride_->distance = c.distance;
        traversal_->type = c.traversal;
        auto dropped = std::make_shared<FakeRide>(*ride_);
        view_->ziplineRide = c.rideDropped ? dropped : ride_;
        dropped.reset();
        Frames(2);
        EXPECT_FLOAT_EQ(view_->yawTarget, yaw);
        EXPECT_FLOAT_EQ(view_->pitchTarget, pitch);
        EXPECT_FLOAT_EQ(view_->rollTarget, -20.0f);
        EXPECT_EQ(view_->behaviourType(), FPCameraBehaviourType::Zipline);
    }
}

TEST_F(FirstPersonCameraTest, ThePresentLookIsKeptUnlessForced) {
    Activate();
    const game::FPCameraBehaviour* first = view_->behaviour();
    ASSERT_NE(first, nullptr);
    view_->SetBehaviour(FPCameraBehaviourType::Normal);
    EXPECT_EQ(view_->behaviour(), first);
    view_->SetBehaviour(FPCameraBehaviourType::Normal, true);
    EXPECT_NE(view_->behaviour(), first);
    EXPECT_EQ(view_->behaviourType(), FPCameraBehaviourType::Normal);
}

TEST_F(FirstPersonCameraTest, TheDefaultLookFollowsTheFocusPointElseTheTraversal) {
    struct Case {
        const char* name;
        bool focusPoint;
        TraversalType traversal;
        FPCameraBehaviourType present;
        FPCameraBehaviourType expected;
    };
    const Case cases[] = {
        {"focus point first", true, TraversalType::Zipline, FPCameraBehaviourType::Combat,
         FPCameraBehaviourType::FocusPoint},
        {"zipline ride", false, TraversalType::Zipline, FPCameraBehaviourType::Normal,
         FPCameraBehaviourType::Zipline},
        {"running", false, TraversalType::Normal, FPCameraBehaviourType::Zipline,
         FPCameraBehaviourType::Normal},
        {"climbing keeps it", false, TraversalType::Climbing, FPCameraBehaviourType::Zipline,
         FPCameraBehaviourType::Zipline},
        {"jumping keeps it", false, TraversalType::Jumping, FPCameraBehaviourType::FocusPoint,
         FPCameraBehaviourType::FocusPoint},
    };
    Activate();
    engine::Transform* point = Create("Point")->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view_->SetBehaviour(c.present);
        player_->focusPoint = c.focusPoint ? point : nullptr;
        traversal_->type = c.traversal;
        view_->SetDefaultBehaviour();
        EXPECT_EQ(view_->behaviourType(), c.expected);
    }
}

TEST_F(FirstPersonCameraTest, AFocusPointTakesTheViewUnlessItFightsAndGivesItBackWhenCleared) {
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

TEST_F(FirstPersonCameraTest, TheCombatLookTurnsFromStandstillUpToItsSpeedsOverASecond) {
    Activate();
    detector_->targetPawn = MakeEnemy("Enemy", Vector3(16, 0, 20), Vector3(16, 1.2f, 20)).pawn;
    view_->SetBehaviour(FPCameraBehaviourType::Combat);
    EXPECT_FLOAT_EQ(view_->yawSpeed, 0.0f);
    EXPECT_FLOAT_EQ(view_->pitchSpeed, 0.0f);
    Frames(15);  // a quarter of the way along the smooth curve: 0.15625
    EXPECT_NEAR(view_->yawSpeed, 5.0f * 0.15625f, 1e-3f);
    EXPECT_NEAR(view_->pitchSpeed, 4.0f * 0.15625f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(view_->yawSpeed, 2.5f, 1e-3f);
    Frames(31);
    EXPECT_FLOAT_EQ(view_->yawSpeed, 5.0f);
    EXPECT_FLOAT_EQ(view_->pitchSpeed, 4.0f);
}

// Back to running a moment after combat began: the running speeds hold, the combat ramp
// does not run on to its own speeds.
TEST_F(FirstPersonCameraTest, RunningAgainSoonAfterCombatEndsTheCombatSpeedRamp) {
    Activate();
    detector_->targetPawn = MakeEnemy("Enemy", Vector3(16, 0, 20), Vector3(16, 1.2f, 20)).pawn;
    view_->SetBehaviour(FPCameraBehaviourType::Combat);
    Frames(12);
    detector_->targetPawn = nullptr;
    view_->SetBehaviour(FPCameraBehaviourType::Normal);
    EXPECT_FLOAT_EQ(view_->yawSpeed, 3.0f);
    EXPECT_FLOAT_EQ(view_->pitchSpeed, 5.0f);
    Frames(90);
    EXPECT_FLOAT_EQ(view_->yawSpeed, 3.0f);
    EXPECT_FLOAT_EQ(view_->pitchSpeed, 5.0f);
}

TEST_F(FirstPersonCameraTest, CombatModeChangesTurnOnlyTheActiveCombatLook) {
    Activate();
    detector_->targetPawn = MakeEnemy("Enemy", Vector3(16, 0, 20), Vector3(16, 1.2f, 20)).pawn;
    view_->SetBehaviour(FPCameraBehaviourType::Combat);
    struct Step {
        const char* name;
        bool fighting;
        game::CombatType mode;
        float yawSpeed;
        float pitchSpeed;
    };
    const Step steps[] = {
        {"melee", true, game::CombatType::Melee, 9.0f, 4.0f},
        {"ranged", true, game::CombatType::Ranged, 5.0f, 4.0f},
        {"any other mode", true, game::CombatType::External, 5.0f, 4.0f},
        {"melee after combat", false, game::CombatType::Melee, 3.0f, 5.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (!step.fighting && view_->behaviourType() == FPCameraBehaviourType::Combat) {
            detector_->targetPawn = nullptr;
            view_->SetBehaviour(FPCameraBehaviourType::Normal);
        }
        combat_->onCombatModeSet(step.mode);
        Frames(61);
        EXPECT_FLOAT_EQ(view_->yawSpeed, step.yawSpeed);
        EXPECT_FLOAT_EQ(view_->pitchSpeed, step.pitchSpeed);
    }
}

TEST_F(FirstPersonCameraTest, ALostTargetIsDroppedOnceTheDetectorAllows) {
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
TEST_F(FirstPersonCameraTest, ADeadTargetAtThePlayersFeetMovesTheViewOn) {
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

TEST_F(FirstPersonCameraTest, FieldOfViewEasesToItsTargetOrIsSetAtOnce) {
    view_->SetFieldOfView(70.0f, 0.2f);
    Frames(6);  // half the time, half the way on the smooth curve
    EXPECT_NEAR(view_->fieldOfView, 65.0f, 1e-3f);
    Frames(7);
    EXPECT_EQ(view_->fieldOfView, 70.0f);

    view_->SetFieldOfView(90.0f, 0.2f);
    Frames(3);
    view_->SetFieldOfView(50.0f);  // cancels the running change
    EXPECT_EQ(view_->fieldOfView, 50.0f);
    Frames(20);
    EXPECT_EQ(view_->fieldOfView, 50.0f);

    view_->ResetFieldOfView(0.2f);
    Frames(13);
    EXPECT_EQ(view_->fieldOfView, view_->defaultFOV);
    EXPECT_EQ(view_->defaultFOV, 60.0f);
}

TEST_F(FirstPersonCameraTest, OffsetsEaseToZeroAlongTheSmoothCurve) {
    view_->yawOffset = 10.0f;
    view_->pitchOffset = -20.0f;
    view_->rollOffset = 4.0f;
    view_->ResetOffsets(1.0f);
    Frames(15);  // a quarter of the time: 0.15625 of the way
    EXPECT_NEAR(view_->yawOffset, 10.0f * (1.0f - 0.15625f), 1e-3f);
    EXPECT_NEAR(view_->pitchOffset, -20.0f * (1.0f - 0.15625f), 1e-3f);
    EXPECT_NEAR(view_->rollOffset, 4.0f * (1.0f - 0.15625f), 1e-3f);
    Frames(46);
    EXPECT_FLOAT_EQ(view_->yawOffset, 0.0f);
    EXPECT_FLOAT_EQ(view_->pitchOffset, 0.0f);
    EXPECT_FLOAT_EQ(view_->rollOffset, 0.0f);
}

TEST_F(FirstPersonCameraTest, EachFrameTurnsTheBodyKeepsTheFocusPointAheadAndSitsAtTheEyes) {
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
        Frames(1);
        EXPECT_NE(view_->yaw, yawBefore);  // easing toward the focus point
        EXPECT_FLOAT_EQ(rotator_->directionTarget, view_->yaw + 10.0f);
        const engine::Quaternion rotation =
            engine::math::Euler(view_->pitch - 5.0f, view_->yaw + 10.0f, view_->roll);
        EXPECT_TRUE(testing_support::SameRotation(view_->transform()->rotation(), rotation));
        EXPECT_TRUE(
            Near(view_->transform()->position(), EYES + engine::math::Rotate(rotation, view_->localOffset)));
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

TEST_F(FirstPersonCameraTest, AtTimeScaleZeroNothingMoves) {
    Activate();
    detector_->targetPawn = MakeEnemy("Enemy", Vector3(16, 0, 20), Vector3(16, 1.2f, 20)).pawn;
    view_->SetBehaviour(FPCameraBehaviourType::Combat);
    Frames(20);
    engine::Time::SetTimeScale(0.0f);
    const float yaw = view_->yaw;
    const float pitch = view_->pitch;
    const float speed = view_->yawSpeed;
    Frames(30);
    EXPECT_EQ(view_->yaw, yaw);
    EXPECT_EQ(view_->pitch, pitch);
    EXPECT_EQ(view_->yawSpeed, speed);
}

}  // namespace
