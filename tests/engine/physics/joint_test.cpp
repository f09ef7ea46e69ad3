/*
 * Checks what joints hold, when they let go and what a copied joint refers to. The scenes hang or
 * drop boxes, run for a while and read positions, so a joint that does nothing shows up as a fall.
 * A connected body, where there is one, is set right after the joint is added. Without one the
 * joint holds to the world, and a joint on an object that has no body is reported as an error.
 */
#include <gtest/gtest.h>

#include "engine/physics/joints.hpp"
#include "engine/physics/physics.hpp"
#include "physics_scene.hpp"

using engine::Rigidbody;
using engine::Vector3;
namespace math = engine::math;

namespace physics_test {
namespace {

using JointTest = PhysicsTest;

TEST_F(JointTest, FixedJointAddedAtRunTimeKeepsTwoBodiesTogether) {
    Floor();
    Rigidbody* left = Body(Box("Left", Vector3(0, 3, 0)));
    Rigidbody* right = Body(Box("Right", Vector3(1.5f, 3.5f, 0), Vector3(0.5f)));
    Seconds(0.2f);
    // Both boxes have fallen alike and have not turned, so this world offset is also the offset in
    // the left box's own frame, which is what it is compared with below.
    Vector3 offset = right->position() - left->position();
    auto* joint = left->gameObject()->AddComponent<engine::FixedJoint>();
    joint->SetConnectedBody(right);
    // Knocked about, dropped and landed, they keep their offset and turn together.
    right->AddForce(Vector3(0, 0, 3), engine::ForceMode::Impulse);
    Seconds(3.0f);
    // The pair tumbles, so the world offset turns with it. Undoing the left box's rotation brings
    // it back to the frame in which it must be constant.
    Vector3 now = math::Rotate(math::Inverse(left->rotation()), right->position() - left->position());
    EXPECT_NEAR(math::Distance(now, offset), 0.0f, 0.02f);
    EXPECT_LT(math::Angle(left->rotation(), right->rotation()), 1.0f);
    // Shows that the pair really fell and was not pinned to the world by the joint.
    EXPECT_LT(left->position().y, 2.0f);
}

TEST_F(JointTest, FixedJointWithoutABodyHoldsItsPlaceInTheWorld) {
    auto* lamp = Box("Lamp", Vector3(0, 5, 0), Vector3(0.5f));
    Rigidbody* body = Body(lamp);
    // No connected body is set, so the joint ties the lamp to the point where it is now. Falling
    // freely, it would lose almost 5 m in the second that follows.
    lamp->gameObject()->AddComponent<engine::FixedJoint>();
    Seconds(1.0f);
    EXPECT_NEAR(math::Distance(body->position(), Vector3(0, 5, 0)), 0.0f, 0.01f);
}

struct BreakCase {
    const char* name;
    float breakForce;
    bool breaks;
};

class BreakTest : public PhysicsTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BreakTest, JointBreaksUnderMoreThanItsBreakForce) {
    auto* lamp = Box("Lamp", Vector3(0, 5, 0), Vector3(0.5f));
    Rigidbody* body = Body(lamp);
    body->SetMass(2.0f);  // about 20 N of weight
    auto* joint = lamp->gameObject()->AddComponent<engine::FixedJoint>();
    joint->SetBreakForce(GetParam().breakForce);
    // The joint may be gone after the run. The Ref then tests false, where the raw pointer could
    // no longer be used.
    engine::Ref<engine::FixedJoint> held(joint);
    Seconds(1.0f);
    EXPECT_EQ(static_cast<bool>(held), !GetParam().breaks);
    // A held lamp stays at 5 and a released one falls well below 4 within the second, so the
    // comparison tells the two apart.
    EXPECT_EQ(body->position().y < 4.0f, GetParam().breaks);
}

// The weight of about 20 N lies between the two finite forces: 10 gives way and 40 holds. Infinity
// is a limit no load can exceed.
INSTANTIATE_TEST_SUITE_P(Forces, BreakTest,
                         ::testing::Values(BreakCase{"Weak", 10.0f, true}, BreakCase{"Strong", 40.0f, false},
                                           BreakCase{"Unbreakable", std::numeric_limits<float>::infinity(),
                                                     false}),
                         CaseName());

TEST_F(JointTest, JointHoldsNothingOnceItsConnectedBodyIsDestroyed) {
    Rigidbody* anchor = Body(Box("Anchor", Vector3(0, 5, 0)));
    anchor->SetKinematic(true);
    Rigidbody* hanging = Body(Box("Hanging", Vector3(0, 4, 0)));
    auto* joint = hanging->gameObject()->AddComponent<engine::FixedJoint>();
    joint->SetConnectedBody(anchor);
    Seconds(0.5f);
    EXPECT_NEAR(hanging->position().y, 4.0f, 0.01f);
    // Losing the body must not turn this into a joint to the world, which would hold the box at 4.
    // Falling freely for half a second it drops about 1.2 m, to roughly 2.8.
    engine::Destroy(anchor->gameObject());
    Seconds(0.5f);
    EXPECT_LT(hanging->position().y, 3.0f);
}

TEST_F(JointTest, ConeTwistJointKeepsALimbInsideItsCone) {
    // A limb hanging from a fixed shoulder, its twist axis pointing down.
    Rigidbody* shoulder = Body(Box("Shoulder", Vector3(0, 5, 0), Vector3(0.3f)));
    shoulder->SetKinematic(true);
    Rigidbody* arm = Body(Box("Arm", Vector3(0, 4.5f, 0), Vector3(0.2f, 1, 0.2f)));
    auto* joint = arm->gameObject()->AddComponent<engine::ConeTwistJoint>();
    // In the arm's own space this is its upper end: 4.5 + 0.5 = 5, the centre of the shoulder.
    joint->SetAnchor(Vector3(0, 0.5f, 0));
    joint->SetTwistAxis(Vector3(0, -1, 0));
    joint->SetSwingAxis(Vector3(1, 0, 0));
    joint->SetLimits(30, 30, 10);
    joint->SetConnectedBody(shoulder);
    // VelocityChange ignores mass, so the arm starts at 4 m/s sideways, fast enough to swing
    // against its limit.
    arm->AddForce(Vector3(4, 0, 0), engine::ForceMode::VelocityChange);
    float widest = 0.0f;
    // Looks at each frame because the widest angle comes in mid-swing; a single reading at the end
    // could miss it.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        Vector3 down = math::Rotate(arm->rotation(), Vector3(0, -1, 0));
        widest = std::max(widest, math::Angle(down, Vector3(0, -1, 0)));
        // The shoulder end stays at the shoulder.
        Vector3 top = arm->position() + math::Rotate(arm->rotation(), Vector3(0, 0.5f, 0));
        EXPECT_NEAR(math::Distance(top, Vector3(0, 5, 0)), 0.0f, 0.05f);
    }
    // Without this lower bound an arm that never moved would pass the limit check.
    EXPECT_GT(widest, 20.0f);
    EXPECT_LT(widest, 35.0f);  // the limit is soft: a fast swing passes it by a little
}

TEST_F(JointTest, ACopyIsJoinedToItsOwnCopiedBody) {
    // A lamp hanging from a kinematic hook, both in one template.
    auto* hook = Box("Hook", Vector3(0, 5, 0));
    Rigidbody* hookBody = Body(hook);
    hookBody->SetKinematic(true);
    // Being a child of the hook, the lamp is copied along with it, so both ends of the joint lie
    // inside the copied tree.
    auto* lamp = Box("Lamp", Vector3(0, 4, 0), Vector3(0.5f), hook->transform());
    Body(lamp);
    lamp->gameObject()->AddComponent<engine::FixedJoint>()->SetConnectedBody(hookBody);

    engine::SceneObject* copy = engine::Instantiate(hook->gameObject());
    ASSERT_NE(copy, nullptr);
    engine::SceneObject* copiedLamp = copy->FindDeep("Lamp");
    ASSERT_NE(copiedLamp, nullptr);
    auto* copiedJoint = copiedLamp->GetComponent<engine::FixedJoint>();
    ASSERT_NE(copiedJoint, nullptr);
    // The reference has to follow the copy. Left on hookBody, the copied lamp would hang from the
    // original hook.
    EXPECT_EQ(copiedJoint->connectedBody(), copy->GetComponent<Rigidbody>());
}

TEST_F(JointTest, RemovingTheJointLetsGo) {
    Rigidbody* hook = Body(Box("Hook", Vector3(0, 5, 0)));
    hook->SetKinematic(true);
    Rigidbody* lamp = Body(Box("Lamp", Vector3(0, 4, 0), Vector3(0.5f)));
    auto* joint = lamp->gameObject()->AddComponent<engine::FixedJoint>();
    joint->SetConnectedBody(hook);
    Seconds(0.5f);
    EXPECT_NEAR(lamp->position().y, 4.0f, 0.01f);
    // Destroys the component alone; both bodies live on, so the drop that follows comes only from
    // the missing joint.
    engine::Destroy(joint);
    Seconds(0.5f);
    EXPECT_LT(lamp->position().y, 3.5f);
}

TEST_F(JointTest, JointWithoutABodyIsReported) {
    // The object has no Rigidbody, and no frame runs before the check, so the error must be logged
    // while the component is being added.
    Create("Loose")->AddComponent<engine::FixedJoint>();
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "A joint needs a rigid body on its object"));
}

}  // namespace
}  // namespace physics_test
