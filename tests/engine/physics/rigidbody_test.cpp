/*
 * Tests what a Rigidbody does with gravity, velocities, forces, drag, constraints, kinematic
 * moves, collision switching, centre of mass and interpolation. Two ways of advancing time are
 * used. Seconds and Frames run whole frames for behaviour checked loosely, such as coming to rest;
 * engine_->Step with the same length as the fixed step runs a single physics step, so a result can
 * be compared with an exact formula. Values read before any step show which writes take effect at
 * once and which wait for the simulation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "physics_scene.hpp"

using engine::ForceMode;
using engine::Quaternion;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;
namespace math = engine::math;

namespace physics_test {
namespace {

// Runs a function each fixed update, as game code writes to bodies.
class EachStep final : public engine::Component {
  public:
    std::function<void()> action;
    void FixedUpdate() override {
        // Calling an empty std::function throws, so a component whose action isn't set yet does
        // nothing.
        if (action) action();
    }
};

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, FallsAndComesToRestOnABox) {
    Box("Table", Vector3(0, 0, 0), Vector3(4, 1, 4));
    auto* crate = Box("Crate", Vector3(0.3f, 5, 0));
    Rigidbody* body = Body(crate);
    Seconds(0.5f);
    EXPECT_LT(body->position().y, 5.0f);
    EXPECT_LT(body->velocity().y, -1.0f);
    Seconds(2.5f);
    // The table's top is at 0.5 and the crate's half height is 0.5, so it rests at 1.
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.03f);
    EXPECT_NEAR(crate->transform()->position().x, 0.3f, 0.01f);
    EXPECT_NEAR(math::Magnitude(body->velocity()), 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, GravityIsReadableAndAppliesToBodiesThatUseIt) {
    EXPECT_EQ(engine::Physics::gravity(), Vector3(0, -9.81f, 0));
    Rigidbody* floating = Body(Sphere("Floating", Vector3(0, 5, 0)));
    floating->SetUseGravity(false);
    Rigidbody* sideways = Body(Sphere("Sideways", Vector3(5, 5, 0)));
    engine::Physics::SetGravity(Vector3(2, 0, 0));
    // Gravity of 2 along x for one second gives a speed of 2. It is replaced before the first
    // step, so no downward speed builds up and y stays at 5.
    Seconds(1.0f);
    EXPECT_EQ(floating->position(), Vector3(0, 5, 0));
    EXPECT_NEAR(sideways->velocity().x, 2.0f, 0.05f);
    EXPECT_NEAR(sideways->position().y, 5.0f, 1e-4f);
}

TEST_F(RigidbodyTest, VelocitySetIsReadBackAtOnce) {
    Rigidbody* body = Body(Sphere("Ball", Vector3(0, 5, 0)));
    body->SetVelocity(Vector3(1, 2, 3));
    body->SetAngularVelocity(Vector3(0, 1, 0));
    // No step has run, so the reads come from the body as written and gravity hasn't changed them
    // yet.
    EXPECT_EQ(body->velocity(), Vector3(1, 2, 3));
    EXPECT_EQ(body->angularVelocity(), Vector3(0, 1, 0));
}

struct FreezeCase {
    const char* name;
    RigidbodyConstraints constraints;
    std::optional<Vector3> velocity;  // written every step, when given
    Vector3 angularVelocity;          // written every step
    Vector3 expectedTravel;           // in one second
    bool rotationHeld;
};

class FreezeTest : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, FrozenAxesHoldUnderVelocityWrites) {
    const FreezeCase& c = GetParam();
    auto* ball = Box("Block", Vector3(0, 5, 0));
    Rigidbody* body = Body(ball);
    body->SetConstraints(c.constraints);
    auto* writer = ball->gameObject()->AddComponent<EachStep>();
    // Written again at each step, so a constraint that only cleared the velocity once, when it was
    // set, would let the body drift.
    writer->action = [&] {
        if (c.velocity) body->SetVelocity(*c.velocity);
        body->SetAngularVelocity(c.angularVelocity);
    };
    Vector3 start = body->position();
    Seconds(1.0f);
    Vector3 moved = body->position() - start;
    EXPECT_NEAR(moved.x, c.expectedTravel.x, 0.05f);
    EXPECT_NEAR(moved.y, c.expectedTravel.y, 0.05f);
    EXPECT_NEAR(moved.z, c.expectedTravel.z, 0.05f);
    float turned = math::Angle(body->rotation(), math::Identity);
    if (c.rotationHeld) {
        EXPECT_NEAR(turned, 0.0f, 0.01f);
    } else {
        // A yaw of 1 radian per second turns the block about 57 degrees in the second, well past
        // 10.
        EXPECT_GT(turned, 10.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Constraints, FreezeTest,
    ::testing::Values(FreezeCase{"HeightFrozen", RigidbodyConstraints::FreezePositionY, Vector3(1, 5, 0),
                                 Vector3(0), Vector3(1, 0, 0), true},
                      FreezeCase{"AllPositionFrozen", RigidbodyConstraints::FreezePosition, Vector3(3, 3, 3),
                                 Vector3(0), Vector3(0), true},
                      FreezeCase{"RotationFrozen", RigidbodyConstraints::FreezeRotation, std::nullopt,
                                 Vector3(0, 3, 2), Vector3(0, -5.0f, 0), true},
                      FreezeCase{
                          "OnlyYawFree",
                          RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ,
                          std::nullopt, Vector3(0, 1, 0), Vector3(0, -5.0f, 0), false},
                      FreezeCase{"AllFrozen", RigidbodyConstraints::FreezeAll, Vector3(2, 0, 0),
                                 Vector3(1, 1, 1), Vector3(0), true}),
    CaseName());

TEST_F(RigidbodyTest, FreezingStopsMotionThatIsAlreadyThere) {
    Rigidbody* body = Body(Box("Block", Vector3(0, 5, 0)));
    body->SetVelocity(Vector3(4, 0, 0));
    // Setting the constraint clears the speed along the frozen axis at once; no step runs before
    // the check.
    body->SetConstraints(RigidbodyConstraints::FreezePositionX);
    EXPECT_EQ(body->velocity().x, 0.0f);
}

TEST_F(RigidbodyTest, AngularSpeedIsClampedEachStep) {
    Rigidbody* body = Body(Box("Spinner", Vector3(0, 5, 0)));
    body->SetUseGravity(false);
    body->SetMaxAngularVelocity(7.0f);
    // The impulse asks for far more than 7, and since it acts at once the limit must hold before
    // any step. The Force below only acts during a step, which checks the limit there too. It
    // pushes about another axis, so it is the length of the angular velocity that is limited.
    body->AddTorque(Vector3(0, 500, 0), ForceMode::Impulse);
    EXPECT_LE(math::Magnitude(body->angularVelocity()), 7.0f + 1e-4f);
    body->AddTorque(Vector3(0, 0, 5000), ForceMode::Force);
    Frames(2);
    EXPECT_NEAR(math::Magnitude(body->angularVelocity()), 7.0f, 1e-3f);
}

// The same push of 10 on a mass of 2 for each mode. Force waits for the step and gives 10 / 2 *
// 0.02 = 0.1; Impulse gives 10 / 2 = 5 at once; VelocityChange leaves out the mass and gives 10 at
// once.
struct ForceCase {
    const char* name;
    ForceMode mode;
    Vector3 atOnce;     // velocity change right after the call
    Vector3 afterStep;  // velocity change after one physics step
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityByMode) {
    const ForceCase& c = GetParam();
    Rigidbody* body = Body(Sphere("Ball", Vector3(0, 5, 0)));
    body->SetUseGravity(false);
    body->SetMass(2.0f);
    body->SetAngularDrag(0.0f);
    // The fixed step and the frame below have the same length, so exactly one physics step runs.
    engine::Time::SetFixedDeltaTime(0.02f);
    body->AddForce(Vector3(10, 0, 0), c.mode);
    EXPECT_NEAR(body->velocity().x, c.atOnce.x, 1e-4f);
    engine_->Step(0.02f);
    // For the two immediate modes this also shows that the step doesn't apply the push a second
    // time.
    EXPECT_NEAR(body->velocity().x, c.afterStep.x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, Vector3(0), Vector3(0.1f, 0, 0)},
                      ForceCase{"Impulse", ForceMode::Impulse, Vector3(5, 0, 0), Vector3(5, 0, 0)},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, Vector3(10, 0, 0),
                                Vector3(10, 0, 0)}),
    CaseName());

TEST_F(RigidbodyTest, ForceAwayFromTheCentreSpinsTheBody) {
    Rigidbody* body = Body(Box("Block", Vector3(0, 5, 0)));
    body->SetUseGravity(false);
    // Pushing +x at a point above the centre turns the top toward +x: about -z.
    body->AddForceAtPosition(Vector3(1, 0, 0), Vector3(0, 5.5f, 0), ForceMode::Impulse);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f);
    // The arm from the centre is (0, 0.5, 0). Its cross product with the impulse (1, 0, 0) is (0,
    // 0, -0.5), so the spin is about -z alone.
    EXPECT_LT(body->angularVelocity().z, -0.5f);
    EXPECT_NEAR(body->angularVelocity().x, 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, DragSlowsByTheStepFactor) {
    Rigidbody* body = Body(Sphere("Ball", Vector3(0, 5, 0)));
    body->SetUseGravity(false);
    body->SetDrag(5.0f);
    body->SetVelocity(Vector3(10, 0, 0));
    engine::Time::SetFixedDeltaTime(0.02f);
    engine_->Step(0.02f);
    // Drag divides the speed by 1 + drag * step: 10 / 1.1 is about 9.09. Multiplying by 1 - 0.1
    // would give 9, which the tolerance tells apart.
    EXPECT_NEAR(body->velocity().x, 10.0f / (1.0f + 5.0f * 0.02f), 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyStaysUntilMadeDynamicAndThenStartsAtRest) {
    Rigidbody* body = Body(Box("Block", Vector3(0, 5, 0)));
    body->SetKinematic(true);
    Seconds(0.5f);
    EXPECT_EQ(body->position(), Vector3(0, 5, 0));
    body->transform()->SetPosition(Vector3(0, 6, 0));  // moved kinematically, with a velocity
    Frames(1);
    body->SetKinematic(false);
    // The move from 5 to 6 gave the body an upward speed. Carried over into the dynamic state, it
    // would throw the block up instead of letting it fall from rest.
    EXPECT_EQ(body->velocity(), Vector3(0));
    Seconds(0.5f);
    // Half a second of falling from 6 covers about 1.2, so the block is near 4.8.
    EXPECT_LT(body->position().y, 5.5f);
}

struct PushCase {
    const char* name;
    bool useMovePosition;  // otherwise the transform is moved
};

class KinematicPushTest : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(KinematicPushTest, KinematicMovesPushDynamicBodies) {
    Floor();
    auto* pusher = Box("Pusher", Vector3(-2, 0.5f, 0));
    Rigidbody* kinematic = Body(pusher);
    kinematic->SetKinematic(true);
    auto* crate = Box("Crate", Vector3(0, 0.5f, 0));
    Rigidbody* dynamic = Body(crate);
    auto* mover = pusher->gameObject()->AddComponent<EachStep>();
    mover->action = [&] {
        // A speed of 2 units per second whatever the fixed step is, so two seconds take the pusher
        // from -2 to 2.
        Vector3 next = kinematic->position() + Vector3(2.0f * engine::Time::fixedDeltaTime(), 0, 0);
        if (GetParam().useMovePosition) {
            kinematic->MovePosition(next);
        } else {
            pusher->transform()->SetPosition(next);
        }
    };
    Seconds(2.0f);
    EXPECT_NEAR(pusher->transform()->position().x, 2.0f, 0.05f);
    // The pusher's front face ends at 2.5 and the crate is half a unit deep, so a crate that was
    // pushed all the way is at about 3 or beyond. One that was passed through would still be near
    // 0.
    EXPECT_GT(dynamic->position().x, 2.9f);
    EXPECT_NEAR(dynamic->position().y, 0.5f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Moves, KinematicPushTest,
                         ::testing::Values(PushCase{"MovePosition", true}, PushCase{"TransformWrite", false}),
                         CaseName());

TEST_F(RigidbodyTest, DirectWritesMoveTheBody) {
    auto* crate = Box("Crate", Vector3(0, 5, 0));
    Rigidbody* body = Body(crate);
    body->SetUseGravity(false);
    body->SetVelocity(Vector3(1, 0, 0));
    body->SetPosition(Vector3(0, 10, 0));
    // Both the body and its transform show the new position without a step in between.
    EXPECT_EQ(body->position(), Vector3(0, 10, 0));
    EXPECT_EQ(crate->transform()->position(), Vector3(0, 10, 0));
    Quaternion turned = math::Euler(0, 90, 0);
    body->SetRotation(turned);
    EXPECT_LT(math::Angle(crate->transform()->rotation(), turned), 0.01f);

    // A transform write is followed too, keeping the velocity.
    crate->transform()->SetPosition(Vector3(-5, 2, 0));
    engine::Time::SetFixedDeltaTime(0.02f);
    engine_->Step(0.02f);
    // One step at the earlier speed of 1 adds 0.02 to the new x, so moving the transform did not
    // clear the velocity.
    EXPECT_NEAR(body->position().x, -5.0f + 0.02f, 1e-4f);
    EXPECT_NEAR(body->position().y, 2.0f, 1e-4f);
}

TEST_F(RigidbodyTest, NoCollisionDetectionLetsTheBodyPassThroughUntilTurnedBackOn) {
    Floor();
    Box("Table", Vector3(0, 2, 0), Vector3(4, 0.2f, 4));
    Rigidbody* body = Body(Box("Crate", Vector3(0, 3, 0)));
    Seconds(1.0f);
    // The table's top is at 2.1, so the crate rests with its centre at 2.6.
    EXPECT_NEAR(body->position().y, 2.6f, 0.03f);
    body->SetDetectCollisions(false);
    // The length matters. Half a second drops the crate by about 1.2 to near 1.4, just clear of
    // the table's underside at 1.9 and still above the floor. Turned back on much earlier it would
    // overlap the table; much later it would be in the floor.
    Seconds(0.5f);
    EXPECT_LT(body->position().y, 1.9f);
    body->SetDetectCollisions(true);
    Seconds(1.5f);
    EXPECT_NEAR(body->position().y, 0.5f, 0.03f);
}

TEST_F(RigidbodyTest, CentreOfMassFollowsTheColliders) {
    auto* root = Box("Root", Vector3(0, 5, 0));
    Box("Tail", Vector3(0, 5, 2), Vector3(1), root->transform());
    Rigidbody* body = Body(root);
    // Two equal boxes at z = 0 and z = 2 balance half way between them, at 1 in the body's own
    // space.
    EXPECT_NEAR(body->centerOfMass().z, 1.0f, 1e-4f);
    root->transform()->SetRotation(math::Euler(0, 90, 0));
    // The rotation was written to the transform and reaches the body in this step. A quarter turn
    // about y takes the offset from +z to +x. The check is relative to the body's position.
    engine_->Step(engine::Time::fixedDeltaTime());
    EXPECT_NEAR(body->worldCenterOfMass().x, body->position().x + 1.0f, 1e-3f);

    body->SetCenterOfMass(Vector3(0, 0, 2));
    // A centre set by hand replaces the computed one until ResetCenterOfMass works it out from the
    // colliders again.
    EXPECT_EQ(body->centerOfMass(), Vector3(0, 0, 2));
    body->ResetCenterOfMass();
    EXPECT_NEAR(body->centerOfMass().z, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, InterpolatedBodyIsShownBetweenItsLastTwoSteps) {
    Rigidbody* body = Body(Sphere("Ball", Vector3(0, 5, 0)));
    body->SetUseGravity(false);
    body->SetInterpolate(true);
    body->SetVelocity(Vector3(10, 0, 0));
    engine::Time::SetFixedDeltaTime(0.02f);
    engine_->Step(0.02f);  // one step: the body is at x = 0.2
    engine_->Step(0.01f);  // half way to the next step, shown half way back
    // The transform shows the last two step results blended by the time left over: 0.01 of a 0.02
    // step is half way from 0 to 0.2. The body's own position stays at the last step's result, so
    // game code that reads the transform sees it up to one step behind.
    EXPECT_NEAR(body->transform()->position().x, 0.1f, 1e-3f);
    EXPECT_NEAR(body->position().x, 0.2f, 1e-4f);
    engine_->Step(0.01f);  // the next step, to x = 0.4: shown where the last one ended
    EXPECT_NEAR(body->transform()->position().x, 0.2f, 1e-3f);
    engine_->Step(0.01f);
    EXPECT_NEAR(body->transform()->position().x, 0.3f, 1e-3f);
}

TEST_F(RigidbodyTest, WithSimulationOffNothingMoves) {
    Floor();
    Rigidbody* body = Body(Sphere("Ball", Vector3(0, 5, 0)));
    body->SetVelocity(Vector3(3, 0, 0));
    engine::Physics::SetAutoSimulation(false);
    Seconds(1.0f);
    // Exact equality: neither the velocity of 3 nor gravity acts while simulation is off, and the
    // velocity is kept for later.
    EXPECT_EQ(body->position(), Vector3(0, 5, 0));
    EXPECT_EQ(body->velocity(), Vector3(3, 0, 0));
    engine::Physics::SetAutoSimulation(true);
    Seconds(0.5f);
    // The kept speed carries the ball about 1.5 in half a second, so motion resumes without the
    // velocity being set again.
    EXPECT_GT(body->position().x, 1.0f);
}

}  // namespace
}  // namespace physics_test
