/*
 * Tests two inverse kinematics solvers on small bone chains built from real transforms: one bends
 * a two-bone limb so its end meets a target, the other turns a spine so the eyes point at one.
 * Each test sets a target and weights, calls Solve and reads the result back from the transforms.
 * Solve writes into the same transforms it reads, so whatever pose they hold at the call serves as
 * the animated pose.
 */
#include <gtest/gtest.h>

#include "engine/ik/aim_solver.hpp"
#include "engine/ik/limb_solver.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::Transform;
using engine::Vector3;
namespace math = engine::math;

// The tolerance applies to each axis, not to the distance.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class LimbSolverTest : public testing_support::EngineTest {
  protected:
    // An arm along +x: shoulder at the origin, elbow at 1, hand at 2, slightly bent forward.
    void SetUp() override {
        EngineTest::SetUp();
        upper = Create("upper")->transform();
        lower = Create("lower", upper)->transform();
        hand = Create("hand", lower)->transform();
        // The two z offsets cancel, so the hand sits at (2, 0, 0), and each bone is sqrt(1 +
        // 0.0025), about 1.00125 long. A perfectly straight arm would define no plane to bend in.
        lower->SetLocalPosition({1, 0, 0.05f});
        hand->SetLocalPosition({1, 0, -0.05f});
        solver.bone1 = upper;
        solver.bone2 = lower;
        solver.bone3 = hand;
    }
    // Measured between world positions, so a solver that moved a joint instead of rotating its
    // parent would change the length.
    float UpperLength() const { return math::Distance(upper->position(), lower->position()); }
    float LowerLength() const { return math::Distance(lower->position(), hand->position()); }

    Transform* upper = nullptr;
    Transform* lower = nullptr;
    Transform* hand = nullptr;
    engine::ik::LimbSolver solver;
};

TEST_F(LimbSolverTest, ReachesAReachableTargetKeepingBoneLengths) {
    float a = UpperLength(), b = LowerLength();
    // About 1.16 from the shoulder, well inside the reach of about 2.0025.
    solver.targetPosition = {0.5f, 1.0f, 0.3f};
    solver.Solve();
    ExpectNear(hand->position(), {0.5f, 1.0f, 0.3f}, 1e-4f);
    EXPECT_NEAR(UpperLength(), a, 1e-4f);
    EXPECT_NEAR(LowerLength(), b, 1e-4f);
}

TEST_F(LimbSolverTest, StretchesStraightTowardAnUnreachableTarget) {
    float reach = UpperLength() + LowerLength();
    // Far beyond reach, so the hand should stop about 2.0025 up with the elbow halfway on the same
    // line.
    solver.targetPosition = {0, 10, 0};
    solver.Solve();
    ExpectNear(hand->position(), {0, reach, 0}, 1e-4f);
    ExpectNear(lower->position(), {0, UpperLength(), 0}, 1e-4f);
}

TEST_F(LimbSolverTest, BendsTowardTheBendGoal) {
    auto* goal = Create("goal")->transform();
    goal->SetPosition({0.5f, -3, 0});
    solver.bendGoal = goal;
    solver.targetPosition = {1.2f, 0, 0};
    solver.Solve();
    ExpectNear(hand->position(), {1.2f, 0, 0}, 1e-4f);
    // The elbow starts out bent along z, so only the goal can pull it down. With the hand 1.2 away
    // it should drop sqrt(1.0025 - 0.36), about 0.8, below the line to the target.
    EXPECT_LT(lower->position().y, -0.5f);
}

TEST_F(LimbSolverTest, WeightsBlendPositionAndEndRotation) {
    auto* target = Create("target")->transform();
    target->SetPositionAndRotation({0, 1.5f, 0}, math::Euler(0, 0, 90));
    // Supplies both the position and the rotation to reach; targetPosition isn't set in this test.
    solver.target = target;
    struct Case {
        float position, rotation;
        bool reached, turned;
    };
    for (Case c : {Case{0, 0, false, false}, Case{1, 0, true, false}, Case{0, 1, false, true},
                   Case{1, 1, true, true}}) {
        // Each case has to start from the same pose, since the previous Solve left its rotations
        // in the bones.
        upper->SetLocalRotation(math::Identity);
        lower->SetLocalRotation(math::Identity);
        hand->SetLocalRotation(math::Identity);
        Vector3 animatedEnd = hand->position();
        solver.positionWeight = c.position;
        solver.rotationWeight = c.rotation;
        solver.Solve();
        // Compared with a bool so that a zero weight must miss the target just as a full weight
        // must meet it.
        EXPECT_EQ(math::Distance(hand->position(), target->position()) < 1e-4f, c.reached) << c.position;
        EXPECT_EQ(math::Angle(hand->rotation(), target->rotation()) < 0.01f, c.turned) << c.rotation;
        if (!c.reached) ExpectNear(hand->position(), animatedEnd, 1e-5f);
    }
}

class AimSolverTest : public testing_support::EngineTest {
  protected:
    // A spine of three bones up the y axis with the eyes on the last, looking forward.
    void SetUp() override {
        EngineTest::SetUp();
        Transform* parent = nullptr;
        for (int i = 0; i < 3; ++i) {
            Transform* bone = Create("spine" + std::to_string(i), parent)->transform();
            // The first bone has no parent and stands at the origin; the others stack 0.3 apart.
            bone->SetLocalPosition(parent ? Vector3(0, 0.3f, 0) : Vector3(0));
            solver.AddBone(bone);
            spine.push_back(bone);
            parent = bone;
        }
        eyes = Create("eyes", parent)->transform();
        // Puts the eyes at (0, 0.8, 0.1) in the world, hence the targets at height 0.8 below,
        // level with them.
        eyes->SetLocalPosition({0, 0.2f, 0.1f});
        solver.transform = eyes;
    }
    Vector3 Aim() const { return eyes->forward(); }
    // Worked out anew on each call, because bending the spine also moves the eyes.
    Vector3 ToTarget() const { return math::Normalize(solver.target - eyes->position()); }

    std::vector<Transform*> spine;
    Transform* eyes = nullptr;
    engine::ik::AimSolver solver;
};

TEST_F(AimSolverTest, PointsTheAimedAxisAtTheTargetSpreadingTheBend) {
    solver.target = {3, 1, 2};
    solver.Solve();
    EXPECT_LT(math::Angle(Aim(), ToTarget()), 0.5f);
    // Angles are in degrees. No bone may stay still while the others do the work.
    for (Transform* bone : spine) EXPECT_GT(math::Angle(bone->localRotation(), math::Identity), 1.0f);
}

TEST_F(AimSolverTest, BoneWeightsChooseWhichBonesTurn) {
    solver.bones[0].weight = 0.0f;
    solver.bones[1].weight = 0.0f;
    solver.target = {-2, 0.5f, 3};
    solver.Solve();
    // The last bone alone must make up the whole turn.
    EXPECT_LT(math::Angle(Aim(), ToTarget()), 0.5f);
    EXPECT_FLOAT_EQ(math::Angle(spine[0]->localRotation(), math::Identity), 0.0f);
    EXPECT_FLOAT_EQ(math::Angle(spine[1]->localRotation(), math::Identity), 0.0f);
}

TEST_F(AimSolverTest, PositionWeightBlendsWithTheAnimatedPose) {
    solver.target = {3, 0.8f, 0};
    Vector3 animated = Aim();
    // A zero weight leaves the pose untouched, so the aim saved above still holds for the
    // half-weight solve that follows.
    solver.positionWeight = 0.0f;
    solver.Solve();
    ExpectNear(Aim(), animated, 1e-6f);
    solver.positionWeight = 0.5f;
    solver.Solve();
    float toTarget = math::Angle(Aim(), ToTarget()), fromAnimated = math::Angle(Aim(), animated);
    // The target lies roughly a right angle to the side, so half weight must end well away from
    // both the animated aim and the full one.
    EXPECT_GT(toTarget, 5.0f);
    EXPECT_GT(fromAnimated, 5.0f);
}

TEST_F(AimSolverTest, RotationWeightKeepsTheAimedTransformUpright) {
    spine[2]->SetLocalRotation(math::Euler(0, 0, 40));  // the animation rolls the head
    solver.target = {0, 0.8f, 5};
    solver.rotationWeight = 1.0f;
    solver.Solve();
    EXPECT_LT(math::Angle(Aim(), ToTarget()), 0.5f);
    // A level right axis means no roll; the animated 40 degrees would give it a y of about 0.64.
    EXPECT_NEAR(eyes->right().y, 0.0f, 1e-3f);
}

}  // namespace
