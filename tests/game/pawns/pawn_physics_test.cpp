/*
 * Checks how a humanoid's body finds ground, lands, walks and is held to a speed limit, and how
 * its rotator turns it. Tests often write a velocity straight to the rigid body, then advance with
 * Steps for physics or Frames for the rotator. SetUp fixes a speed limit of 5, a grounded damping
 * of 10 and none in the air, and many expected numbers rest on these. A step lasts 0.02 s, as the
 * walking tests count 100 of them for 2 s.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "game/core/services/asset_manager.hpp"
#include "game/pawns/props/surface.hpp"
#include "pawn_fixture.hpp"

namespace pawns_test {
namespace {

using engine::Vector3;

class PawnPhysicsTest : public PawnTest {
  protected:
    void SetUp() override {
        PawnTest::SetUp();
        profile_->grounded.maxSpeed = 5.0f;
        profile_->grounded.damping = 10.0f;
        profile_->midAir.maxSpeed = 5.0f;
        profile_->midAir.damping = 0.0f;
    }
    // Steps until the body is grounded again, at most the given steps; false if it never is.
    bool StepUntilGrounded(const Humanoid& h, int maxSteps) {
        for (int i = 0; i < maxSteps; ++i) {
            // Steps before it looks, so a body that is already grounded still moves one step and
            // returns true without a new landing.
            Steps(1);
            if (h.body->grounded) return true;
        }
        return false;
    }
};

TEST_F(PawnPhysicsTest, StandsOnGroundBelowAndFallsWithoutIt) {
    Floor();
    Humanoid standing = MakeHumanoid("Standing", {0, 0.01f, 0});
    Humanoid high = MakeHumanoid("High", {5, 10, 0});
    Steps(2);
    EXPECT_TRUE(standing.body->grounded);
    EXPECT_TRUE(standing.body->groundFound);
    EXPECT_NEAR(standing.pawn->transform()->position().y, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(standing.body->groundAngle, 0.0f);
    EXPECT_FALSE(high.body->grounded);
    EXPECT_FALSE(high.body->groundFound);
    EXPECT_LT(high.rigidbody->velocity().y, 0.0f);
}

// Being near the ground is not enough to stand on it. At 8 m/s one step lifts the body about 0.16,
// so the ground is still found, but the upward speed keeps the body from being grounded.
TEST_F(PawnPhysicsTest, RisingFasterThanTwoNeverStands) {
    Floor();
    Humanoid h = MakeHumanoid("Jumper", {0, 0.0f, 0});
    Steps(1);
    h.rigidbody->SetVelocity(Vector3(0, 8, 0));
    Steps(1);
    EXPECT_FALSE(h.body->grounded);
    EXPECT_TRUE(h.body->groundFound);
}

TEST_F(PawnPhysicsTest, HardLandingLocksAnEnemyAndRaisesLand) {
    Floor();
    Humanoid h = MakeHumanoid("Faller", {0, 3, 0});
    int lands = 0;
    Vector3 landing(0.0f);
    h.body->events.onLand.Add([&](Vector3 v) {
        ++lands;
        landing = v;
    });
    // 200 steps are 4 s, ample for a fall from 3. Without a landing the checks below would mean
    // nothing, so the test stops here.
    ASSERT_TRUE(StepUntilGrounded(h, 200));
    EXPECT_EQ(lands, 1);
    EXPECT_LT(landing.y, -1.0f);
    EXPECT_TRUE(h.pawn->locker.locked());
    EXPECT_TRUE(h.physics->locker.locked());
}

TEST_F(PawnPhysicsTest, SoftLandingNeitherLandsNorLocks) {
    Floor();
    Humanoid h = MakeHumanoid("Stepper", {0, 0.2f, 0});
    // A new humanoid counts as grounded, so it is taken off the ground first; otherwise the step
    // would hold no landing to judge.
    h.body->ToggleGround(false);
    int lands = 0;
    h.body->events.onLand.Add([&](Vector3) { ++lands; });
    h.rigidbody->SetVelocity(Vector3(0, -0.5f, 0));
    Steps(1);
    EXPECT_TRUE(h.body->grounded);
    EXPECT_EQ(lands, 0);
    EXPECT_FALSE(h.pawn->locker.locked());
}

TEST_F(PawnPhysicsTest, FallingOntoASteepSlopeSlidesOffAirborne) {
    // A 70-degree slope: a ground angle of about 59.
    Box("Slope", {0, -2, 0}, {10, 1, 10}, engine::math::Euler(0, 0, 70));
    Humanoid h = MakeHumanoid("Slider", {0, 1.5f, 0});
    // groundAngle is 0 until the slope is found, so the loop ends on contact, or after 60 steps at
    // the latest.
    for (int i = 0; i < 60 && h.body->groundAngle == 0.0f; ++i) Steps(1);
    Steps(2);
    EXPECT_GE(h.body->groundAngle, 45.0f);
    EXPECT_FALSE(h.body->grounded);
    // The horizontal part of a slope's normal points downhill, so the product is positive
    // whichever way the box tilts.
    EXPECT_GT(h.rigidbody->velocity().x * h.body->groundNormal.x, 0.0f);  // down the slope
}

TEST_F(PawnPhysicsTest, LandingAgainOnOneColliderKnowsItsSurface) {
    engine::BoxCollider* floor = Floor();
    auto* surface = floor->gameObject()->AddComponent<game::Surface>();
    surface->canJumpOff = false;
    Humanoid h = MakeHumanoid("Hopper", {0, 0.0f, 0});
    Steps(1);
    ASSERT_EQ(h.body->groundSurface.get(), surface);
    // Both hops leave and meet the same collider, so the surface has to be found again even though
    // the collider has not changed.
    for (int hop = 0; hop < 2; ++hop) {
        h.rigidbody->SetVelocity(Vector3(0, 5, 0));
        Steps(1);
        ASSERT_FALSE(h.body->grounded);
        EXPECT_FALSE(h.body->groundSurface);
        EXPECT_EQ(h.body->ungroundedSurface.get(), surface);
        ASSERT_TRUE(StepUntilGrounded(h, 200));
        EXPECT_EQ(h.body->groundSurface.get(), surface) << "hop " << hop;
    }
}

// A kinematic humanoid driven at 4 m/s along +z for 2 s from the origin (8 m on open floor).
struct WalkCase {
    const char* name;
    bool walks;
    enum { NONE, WALL, PAWN } blocker;
    float minZ, maxZ;  // where it ends
};

class KinematicWalkTest : public PawnPhysicsTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(KinematicWalkTest, GoesItsVelocitysWayShortOfWallsAndRoundPawns) {
    const WalkCase& c = GetParam();
    game::AssetManager::I->layers.movementBlockers = engine::LayerMask(1 << DEFAULT_LAYER);
    // The drive of 4 m/s is below the limit of 5, and without damping 100 steps of 0.02 s can
    // cover the full 8.
    profile_->grounded.damping = 0.0f;
    Floor();
    if (c.blocker == WalkCase::WALL) Box("Wall", {0, 1, 3}, {6, 2, 1});  // its face at z = 2.5
    Humanoid other;
    if (c.blocker == WalkCase::PAWN) other = MakeHumanoid("InTheWay", {0, 0, 2.5f});
    Humanoid h = MakeHumanoid("Walker", {0, 0, 0});
    h.rigidbody->SetKinematic(true);
    h.body->walksKinematic = c.walks;
    for (int i = 0; i < 100; ++i) {
        h.rigidbody->SetVelocity(Vector3(0, 0, 4));
        Steps(1);
    }
    const Vector3 at = h.pawn->transform()->position();
    EXPECT_GE(at.z, c.minZ);
    EXPECT_LE(at.z, c.maxZ);
    EXPECT_NEAR(at.y, 0.0f, 1e-3f);
    if (c.blocker == WalkCase::PAWN) {
        EXPECT_LT(engine::math::Distance(other.pawn->transform()->position(), Vector3(0, 0, 2.5f)), 0.1f)
            << "the pawn in the way was shoved";
    }
}

// The wall stops the walker 0.4 to 0.6 short of its face. The pawn row asks for at least 4, well
// past the pawn at 2.5, so waiting in front of it fails. The last row allows no movement along z.
INSTANTIATE_TEST_SUITE_P(
    Blockers, KinematicWalkTest,
    ::testing::Values(WalkCase{"OpenFloor", true, WalkCase::NONE, 7.8f, 8.05f},
                      WalkCase{"StopsShortOfAWall", true, WalkCase::WALL, 1.9f, 2.1f},
                      WalkCase{"GoesRoundAPawn", true, WalkCase::PAWN, 4.0f, 8.05f},
                      WalkCase{"StandsUnlessItWalks", false, WalkCase::NONE, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<WalkCase>& param) { return std::string(param.param.name); });

struct ModifierCase {
    const char* name;
    std::vector<game::SpeedModifier> modifiers;
    float maxSpeed;
    float damping;
};

class SpeedModifierTest : public PawnPhysicsTest, public ::testing::WithParamInterface<ModifierCase> {};

TEST_P(SpeedModifierTest, ScaleTheLimitAndAddDamping) {
    const ModifierCase& c = GetParam();
    Floor();
    Humanoid h = MakeHumanoid("Runner", {0, 0, 0});
    h.physics->speedModifiers = c.modifiers;
    EXPECT_FLOAT_EQ(h.physics->GetMaxSpeed(), c.maxSpeed);
    // No step has run yet and 10 is the grounded damping, so a new humanoid starts on the grounded
    // profile.
    EXPECT_FLOAT_EQ(h.physics->GetDamping(), c.damping);
    h.rigidbody->SetVelocity(Vector3(20, 0, 0));
    Steps(1);
    const Vector3 v = h.rigidbody->velocity();
    // Vertical speed is left out of the limit. The last row has a damping of 0, so there the
    // limiter alone brings 20 down to 5.
    EXPECT_LE(std::sqrt(v.x * v.x + v.z * v.z), c.maxSpeed + 1e-4f);
}

// In a modifier the second number scales the limit and the third adds to the damping. Product
// gives 5 x 2 x 0.5 = 5 and 10 + 0 + 3 = 13. The last row would reach 10 - 25 = -15 and is held at
// 0.
INSTANTIATE_TEST_SUITE_P(Modifiers, SpeedModifierTest,
                         ::testing::Values(ModifierCase{"None", {}, 5.0f, 10.0f},
                                           ModifierCase{"Product", {{1, 2, 0}, {1, 0.5f, 3}}, 5.0f, 13.0f},
                                           ModifierCase{"ZeroStops", {{1, 0, 0}}, 0.0f, 10.0f},
                                           ModifierCase{"DampingNeverNegative", {{1, 1, -25}}, 5.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<ModifierCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(PawnPhysicsTest, LockedLimiterKeepsAKnockBackAboveTheLimit) {
    Floor();
    Humanoid h = MakeHumanoid("Pushed", {0, 0, 0});
    Steps(1);
    h.body->velocityLimiterLock.Lock(0.5f);
    h.rigidbody->SetVelocity(Vector3(20, 0, 0));
    Steps(1);
    EXPECT_GT(h.rigidbody->velocity().x, 5.0f);
    EXPECT_LT(h.rigidbody->velocity().x, 20.0f);  // damping still applies
}

TEST_F(PawnPhysicsTest, SpeedPercentageIsZeroWithoutAMaximum) {
    Floor();
    Humanoid h = MakeHumanoid("Still", {0, 0, 0});
    h.rigidbody->SetVelocity(Vector3(2.5f, 0, 0));
    EXPECT_FLOAT_EQ(h.physics->GetSpeedPercentage(), 0.5f);
    // A factor of 0 makes the maximum 0, and the result must then be 0 instead of a division by
    // zero.
    h.physics->speedModifiers.push_back({1, 0, 0});
    EXPECT_FLOAT_EQ(h.physics->GetSpeedPercentage(), 0.0f);
}

TEST_F(PawnPhysicsTest, MovesAlongTheYawItTurnsToward) {
    Floor();
    Humanoid h = MakeHumanoid("Walker", {0, 0, 0});
    // No frame runs before the move, so the pawn has not turned yet. Forward at yaw 90 is +x,
    // which shows that movement follows the target yaw and not the present one.
    h.rotator->LookInDirection(90.0f);
    h.physics->LocalMove(Vector3(0, 0, 1), 0.01f);
    EXPECT_NEAR(h.rigidbody->velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(h.rigidbody->velocity().z, 0.0f, 1e-4f);
    h.physics->locker.Lock(1.0f);
    h.physics->MoveInDirection(Vector3(0, 0, 1), 1.0f);
    EXPECT_NEAR(h.rigidbody->velocity().z, 0.0f, 1e-4f);
}

TEST_F(PawnPhysicsTest, RotatorTurnsTheShortWayRound) {
    Floor();
    profile_->grounded.turnSpeed = 30.0f;  // half the way in one frame of 1/60 s
    Humanoid h = MakeHumanoid("Turner", {0, 0, 0});
    h.rotator->SnapDirection(350.0f);
    // The short way from 350 to 10 is 20 degrees up through 0. Half of it is 10, which ends at 360
    // or 0, the same heading; the long way would turn backward and make turnDelta negative.
    h.rotator->LookInDirection(10.0f);
    Frames(1);
    const float d = h.rotator->direction;
    EXPECT_TRUE(std::fabs(d) < 1.0f || std::fabs(d - 360.0f) < 1.0f) << d;
    EXPECT_NEAR(h.rotator->turnDelta, 10.0f, 1.0f);
}

TEST_F(PawnPhysicsTest, RotatorLooksAtAPawnAndKeepsItsModeFunction) {
    Floor();
    Humanoid a = MakeHumanoid("A", {0, 0, 0});
    Humanoid b = MakeHumanoid("B", {5, 0, 0});
    Humanoid c = MakeHumanoid("C", {0, 0, -5});
    a.rotator->LookAt(b.pawn);
    Frames(1);
    EXPECT_NEAR(a.rotator->directionTarget, 90.0f, 1e-3f);
    // The rotator is already in Pawn mode, so the mode does not change, yet the new target must be
    // taken up: C lies along -z, which is yaw 180.
    a.rotator->LookAt(c.pawn);
    EXPECT_EQ(a.rotator->lookAtMode, game::PawnRotator::LookAtMode::Pawn);
    Frames(1);
    EXPECT_NEAR(a.rotator->directionTarget, 180.0f, 1e-3f);
}

}  // namespace
}  // namespace pawns_test
