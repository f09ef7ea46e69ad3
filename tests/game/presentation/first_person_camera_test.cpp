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
#include "game/presentation/camera/fp_camera_behaviour.hpp"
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

// The player stands at PLAYER_POSITION, its skin's root just above at SKIN_ROOT and its eyes
// at EYES; it has a body at rest, a rotator and a detector of radius 8 with no target.
class FirstPersonCameraTest : public testing_support::CameraTest {
  public:
    static inline const Vector3 PLAYER_POSITION{12.0f, 0.0f, 16.0f};
    static inline const Vector3 SKIN_ROOT{12.0f, 0.1f, 16.0f};
    static inline const Vector3 EYES{12.0f, 1.7f, 16.1f};

    void SetUp() override {
        CameraTest::SetUp();
        game::CameraTarget& player = PlaceTarget(PLAYER_POSITION);
        player.skin = game::CameraTarget::Skin{SKIN_ROOT, EYES, SKIN_ROOT};
        player.body = game::CameraTarget::Body{};
        player.heading = game::CameraTarget::Heading{};
        player.detector = game::CameraTarget::Detector{8.0f, std::nullopt, false};

        focus_ = Create("FocusPoint")->transform();
        director_->focusPoint = focus_;
        view_ = MakeCamera<game::FirstPersonCamera>("FirstPerson", Vector3(0.0f));
        director_->cameras.firstPerson = view_;
        director_->Setup();
    }

    // Public for the case tables.
    using EngineTest::Create;
    game::CameraTarget& player() { return target_.record; }

    // Into first person: a fresh running look.
    void Activate() { director_->SetVirtualCamera(view_, 0.0f); }

    // A straight level path of length 100 from the origin to (60, 0, 80), with the player at
    // level time 20 (its own position), so the running look aims at (18, 0, 24).
    void MakeLevelPath() {
        level_.path = [](float levelTime) { return Vector3(60, 0, 80) * (levelTime / 100.0f); };
        player().levelTime = 20.0f;
    }

    // The detector's target: a live pawn whose skin's look points are both `centre`.
    game::CameraTarget::AimTarget& Aim(Vector3 position, Vector3 centre) {
        player().detector->target = Enemy(position, centre);
        return *player().detector->target;
    }
    static game::CameraTarget::AimTarget Enemy(Vector3 position, Vector3 centre) {
        game::CameraTarget::AimTarget enemy;
        enemy.position = position;
        enemy.centre = centre;
        enemy.body = centre;
        return enemy;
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

    engine::Transform* focus_ = nullptr;
    game::FirstPersonCamera* view_ = nullptr;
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
    game::CameraTarget::ZiplineRide ride;
    ride.rail = f.Course("Rope", Vector3(0, 10, 0), Vector3(40, 10, 0));
    if (withLookAtCourse) ride.lookAt = f.Course("LookAt", Vector3(0, 5, 20), Vector3(40, 5, 20));
    ride.distance = distance;
    f.player().zipline = ride;
    f.player().traversal = TraversalType::Zipline;
    f.view_->SetBehaviour(FPCameraBehaviourType::Zipline);
}

INSTANTIATE_TEST_SUITE_P(
    EachBehaviour, FirstPersonLookTest,
    testing::Values(
        LookCase{"PathAhead", [](FirstPersonCameraTest& f) { f.MakeLevelPath(); },
                 FPCameraBehaviourType::Normal, Vector3(18, EYE_HEIGHT, 24), std::nullopt},
        LookCase{
            "PathWhileFalling",
            [](FirstPersonCameraTest& f) {
                f.MakeLevelPath();
                f.player().body = game::CameraTarget::Body{Vector3(0, -20, 0), false};  // dips by 10 x 0.75
            },
            FPCameraBehaviourType::Normal, Vector3(18, EYE_HEIGHT - 7.5f, 24), std::nullopt},
        LookCase{
            "PathWhileRising",
            [](FirstPersonCameraTest& f) {
                f.MakeLevelPath();
                f.player().body = game::CameraTarget::Body{Vector3(0, 8, 0), false};  // lifts by 2 x 0.75
            },
            FPCameraBehaviourType::Normal, Vector3(18, EYE_HEIGHT + 1.5f, 24), std::nullopt},
        LookCase{"LedgeAboveTheCamera",
                 [](FirstPersonCameraTest& f) {
                     f.MakeLevelPath();
                     f.player().nearestLedgePoint = Vector3(13, 3, 18);
                 },
                 FPCameraBehaviourType::Normal, Vector3(13, 3, 18), std::nullopt},
        LookCase{"LedgeWhileHanging",
                 [](FirstPersonCameraTest& f) {
                     f.MakeLevelPath();
                     f.player().nearestLedgePoint = Vector3(13, 3, 18);
                     f.player().grabbingLedge = true;
                 },
                 FPCameraBehaviourType::Normal, Vector3(18, EYE_HEIGHT, 24), std::nullopt},
        LookCase{"LedgeBelowTheCamera",
                 [](FirstPersonCameraTest& f) {
                     f.MakeLevelPath();
                     f.player().nearestLedgePoint = Vector3(13, 1.5f, 18);
                 },
                 FPCameraBehaviourType::Normal, Vector3(18, EYE_HEIGHT, 24), std::nullopt},
        LookCase{"LiveTargetFromTheEyeHeight",
                 [](FirstPersonCameraTest& f) { f.Aim(Vector3(16, 0, 20), Vector3(16, 1.2f, 20)); },
                 FPCameraBehaviourType::Combat, Vector3(16, 1.2f, 20), EYE_LEVEL},
        LookCase{"DeadTargetsBodyAtItsCentreHeight",
                 [](FirstPersonCameraTest& f) {
                     game::CameraTarget::AimTarget& enemy = f.Aim(Vector3(16, 0, 20), Vector3(16, 1.2f, 20));
                     enemy.body = Vector3(17, 0.2f, 22);
                     enemy.alive = false;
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
                     f.player().focusPoint = Vector3(4, 6, 30);
                     f.view_->SetDefaultBehaviour();
                 },
                 FPCameraBehaviourType::FocusPoint, Vector3(4, 6, 30), std::nullopt}),
    [](const testing::TestParamInfo<LookCase>& each) { return std::string(each.param.name); });

TEST_F(FirstPersonCameraTest, ZiplineTargetsHoldInTheRopesLastStretchAndOffTheRope) {
    Activate();
    Ride(*this, 20.0f, false);
    player().heading = game::CameraTarget::Heading{10.0f, 30.0f, false};
    Frames(1);
    EXPECT_FLOAT_EQ(view_->rollTarget, -20.0f);  // banked against the turn
    const float yaw = view_->yawTarget;
    const float pitch = view_->pitchTarget;

    struct Case {
        const char* name;
        float distance;
        TraversalType traversal;
        bool riding;  // the record holds a ride in progress
    };
    const Case cases[] = {
        {"last 4 units of the rope", 36.5f, TraversalType::Zipline, true},
        {"off the rope", 10.0f, TraversalType::Normal, true},
        {"no ride in progress", 10.0f, TraversalType::Zipline, false},
    };
    const game::CameraTarget::ZiplineRide ride = *player().zipline;
    player().heading->directionTarget = -40.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().zipline = ride;
        player().zipline->distance = c.distance;
        if (!c.riding) player().zipline.reset();
        player().traversal = c.traversal;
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view_->SetBehaviour(c.present);
        player().focusPoint = c.focusPoint ? std::optional<Vector3>(Vector3(1, 2, 3)) : std::nullopt;
        player().traversal = c.traversal;
        view_->SetDefaultBehaviour();
        EXPECT_EQ(view_->behaviourType(), c.expected);
    }
}

TEST_F(FirstPersonCameraTest, AClearedFocusPointGivesTheViewBack) {
    Activate();
    player().focusPoint = Vector3(4, 6, 30);
    view_->SetBehaviour(FPCameraBehaviourType::FocusPoint);
    Frames(1);
    EXPECT_EQ(view_->behaviourType(), FPCameraBehaviourType::FocusPoint);
    player().focusPoint.reset();
    Frames(1);
    EXPECT_EQ(view_->behaviourType(), FPCameraBehaviourType::Normal);
}

TEST_F(FirstPersonCameraTest, TheCombatLookTurnsFromStandstillUpToItsSpeedsOverASecond) {
    Activate();
    Aim(Vector3(16, 0, 20), Vector3(16, 1.2f, 20));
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
    Aim(Vector3(16, 0, 20), Vector3(16, 1.2f, 20));
    view_->SetBehaviour(FPCameraBehaviourType::Combat);
    Frames(12);
    player().detector->target.reset();
    view_->SetBehaviour(FPCameraBehaviourType::Normal);
    EXPECT_FLOAT_EQ(view_->yawSpeed, 3.0f);
    EXPECT_FLOAT_EQ(view_->pitchSpeed, 5.0f);
    Frames(90);
    EXPECT_FLOAT_EQ(view_->yawSpeed, 3.0f);
    EXPECT_FLOAT_EQ(view_->pitchSpeed, 5.0f);
}

TEST_F(FirstPersonCameraTest, CombatModeChangesTurnOnlyTheActiveCombatLook) {
    Activate();
    Aim(Vector3(16, 0, 20), Vector3(16, 1.2f, 20));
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
            player().detector->target.reset();
            view_->SetBehaviour(FPCameraBehaviourType::Normal);
        }
        view_->OnCombatModeSet(step.mode);
        Frames(61);
        EXPECT_FLOAT_EQ(view_->yawSpeed, step.yawSpeed);
        EXPECT_FLOAT_EQ(view_->pitchSpeed, step.pitchSpeed);
    }
}

// The view asks for the target to be dropped, and keeps fighting while the player's side
// refuses.
TEST_F(FirstPersonCameraTest, ALostTargetIsDroppedOnceThePlayerAllows) {
    struct Case {
        const char* name;
        std::function<void(game::CameraTarget::AimTarget&)> lose;
    };
    const Case cases[] = {
        {"beyond the detector's radius and 3",
         [](game::CameraTarget::AimTarget& e) { e.position = Vector3(12, 0, 16 + 8 + 3 + 0.1f); }},
        {"inactive", [](game::CameraTarget::AimTarget& e) { e.active = false; }},
    };
    Activate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Aim(Vector3(16, 0, 20), Vector3(16, 1.2f, 20));
        view_->SetBehaviour(FPCameraBehaviourType::Combat);
        c.lose(*player().detector->target);
        target_.clearAllowed = false;
        Frames(2);
        EXPECT_EQ(view_->behaviourType(), FPCameraBehaviourType::Combat);
        EXPECT_TRUE(player().detector->target.has_value());
        target_.clearAllowed = true;
        Frames(1);
        EXPECT_EQ(view_->behaviourType(), FPCameraBehaviourType::Normal);
        EXPECT_FALSE(player().detector->target.has_value());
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
    const game::CameraTarget::AimTarget other = Enemy(Vector3(16, 0, 20), Vector3(16, 1.2f, 20));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::CameraTarget::AimTarget& dead = Aim(Vector3(13, -3, 16), Vector3(13, -2, 16));
        dead.body = PLAYER_POSITION + Vector3(0.8f, -3.0f, 0.0f);
        dead.alive = false;
        target_.nearestPawn = c.otherPawnNear ? std::optional(other) : std::nullopt;
        view_->SetBehaviour(FPCameraBehaviourType::Combat);
        Frames(1);
        EXPECT_EQ(view_->behaviourType(), c.expected);
        const std::optional<game::CameraTarget::AimTarget>& now = player().detector->target;
        ASSERT_EQ(now.has_value(), c.otherPawnNear);
        if (now) {
            EXPECT_TRUE(Near(now->position, other.position));
        }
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
    player().focusPoint = Vector3(30, 8, 16);
    view_->SetDefaultBehaviour();
    view_->yawOffset = 10.0f;
    view_->pitchOffset = -5.0f;
    view_->localOffset = Vector3(0.0f, 0.1f, 0.2f);
    const auto expectPose = [&](Vector3 eyes, Vector3 base) {
        const engine::Quaternion rotation =
            engine::math::Euler(view_->pitch - 5.0f, view_->yaw + 10.0f, view_->roll);
        EXPECT_TRUE(testing_support::SameRotation(view_->transform()->rotation(), rotation));
        EXPECT_TRUE(
            Near(view_->transform()->position(), eyes + engine::math::Rotate(rotation, view_->localOffset)));
        EXPECT_TRUE(
            Near(focus_->position(), base + Vector3(0.0f, EYE_HEIGHT, 0.0f) +
                                         engine::math::Rotate(rotation, engine::math::Forward) * 5.0f));
    };
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        const float yawBefore = view_->yaw;
        Frames(1);
        EXPECT_NE(view_->yaw, yawBefore);  // easing toward the focus point
        ASSERT_TRUE(target_.turnedTo.has_value());
        EXPECT_FLOAT_EQ(*target_.turnedTo, view_->yaw + 10.0f);
        expectPose(EYES, SKIN_ROOT);
    }

    // Without a skin: at the eye height above the feet, the focus point ahead of them.
    player().skin.reset();
    Frames(1);
    expectPose(PLAYER_POSITION + Vector3(0.0f, EYE_HEIGHT, 0.0f), PLAYER_POSITION);

    // An animator that turns the body through the rotator itself keeps the camera off it.
    player().heading->turnedByAnimator = true;
    target_.turnedTo.reset();
    Frames(1);
    EXPECT_FALSE(target_.turnedTo.has_value());
}

TEST_F(FirstPersonCameraTest, AtTimeScaleZeroNothingMoves) {
    Activate();
    Aim(Vector3(16, 0, 20), Vector3(16, 1.2f, 20));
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
