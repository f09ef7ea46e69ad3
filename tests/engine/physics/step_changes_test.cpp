// Several changes made between two physics steps: the physics takes them all at the step
// (and a query or a read of the body in between sees them already).
#include <gtest/gtest.h>

#include "engine/physics/physics.hpp"
#include "physics_scene.hpp"

using engine::Rigidbody;
using engine::Vector3;

namespace physics_test {
namespace {

using StepChangesTest = PhysicsTest;

// A crate with a box either side; within one frame the right box is resized twice, the left
// one switched off, on and off again, and a box added on top.
TEST_F(StepChangesTest, ABodyChangedSeveralTimesInOneStepEndsWithTheLastShape) {
    Floor();
    auto* crate = Box("Crate", Vector3(0, 3, 0));
    auto* left = Box("Left", Vector3(-1, 3, 0), Vector3(1), crate->transform());
    auto* right = Box("Right", Vector3(1, 3, 0), Vector3(1), crate->transform());
    Rigidbody* body = Body(crate);
    Frames(1);
    EXPECT_NEAR(body->centerOfMass().x, 0.0f, 1e-4f);

    right->SetSize(Vector3(1.5f));
    left->SetEnabled(false);
    right->SetSize(Vector3(2));
    left->SetEnabled(true);
    left->SetEnabled(false);
    Box("Top", crate->transform()->position() + Vector3(0, 1, 0), Vector3(1), crate->transform());

    // Volume-weighted: the crate (1) at the middle, the right box (8) at x 1, the top (1) at y 1.
    Vector3 center = body->centerOfMass();
    EXPECT_NEAR(center.x, 0.8f, 1e-4f);
    EXPECT_NEAR(center.y, 0.1f, 1e-4f);
    EXPECT_NEAR(center.z, 0.0f, 1e-4f);
    float top = crate->transform()->position().y + 1.0f;
    std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(Vector3(1.9f, 10, 0), Vector3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, right);
    EXPECT_NEAR(hit->point.y, top, 1e-3f);
    EXPECT_FALSE(engine::Physics::Raycast(Vector3(-1, 10, 0), Vector3(0, -1, 0), 8.0f));

    // It comes to rest on the big box, whose bottom is a metre below the crate's middle.
    Seconds(2.0f);
    EXPECT_NEAR(body->position().y, 1.0f, 0.03f);
    EXPECT_NEAR(body->position().x, 0.0f, 0.05f);
}

// A static collider moved, then its parent moved, all between two steps.
TEST_F(StepChangesTest, AColliderMovedThenItsParentMovedIsFoundWhereBothPutIt) {
    engine::SceneObject* group = Create("Group");
    auto* wall = Box("Wall", Vector3(0, 0, 5), Vector3(1), group->transform());
    Frames(1);
    wall->transform()->SetLocalPosition(Vector3(0, 0, 6));
    group->transform()->SetPosition(Vector3(0, 0, 2));
    group->transform()->SetLocalScale(Vector3(1, 1, 0.5f));
    Frames(1);
    // The wall's middle at 2 + 6 x 0.5 = 5, half a metre deep at half scale.
    std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(Vector3(0), Vector3(0, 0, 1));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall);
    EXPECT_NEAR(hit->distance, 4.75f, 1e-3f);

    // Moving only the parent again still reaches the wall.
    group->transform()->SetPosition(Vector3(0, 0, 4));
    Frames(1);
    hit = engine::Physics::Raycast(Vector3(0), Vector3(0, 0, 1));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 6.75f, 1e-3f);
}

// A body at rest, off-centre and turned so that its centre of mass is no round number: the
// step leaves it where it was, so its transform keeps the exact pose and is not marked
// changed again (nothing under it has anything new for the next step to read).
TEST_F(StepChangesTest, ABodyTheStepLeavesWhereItWasIsNotWrittenBack) {
    auto* crate = Box("Crate", Vector3(0.1f, 3.3f, 0.7f));
    Box("Side", Vector3(0.9f, 3.3f, 0.7f), Vector3(0.5f), crate->transform());
    Rigidbody* body = Body(crate);
    body->SetUseGravity(false);
    crate->transform()->SetRotation(engine::math::Euler(0, 33, 0));
    Frames(1);
    const Vector3 position = crate->transform()->position();
    const engine::Quaternion rotation = crate->transform()->rotation();
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        EXPECT_FALSE(crate->transform()->hasChanged());
        EXPECT_EQ(crate->transform()->position(), position);
        EXPECT_EQ(crate->transform()->rotation(), rotation);
    }
    body->SetVelocity(Vector3(1, 0, 0));
    Frames(1);
    EXPECT_GT(crate->transform()->position().x, position.x);
}

}  // namespace
}  // namespace physics_test
