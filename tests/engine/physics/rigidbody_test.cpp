#include <gtest/gtest.h>

#include "engine/physics/physics.hpp"
#include "physics_scene.hpp"

using engine::Vector3;

namespace physics_test {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, FallsAndComesToRestOnABox) {
    Box("Table", Vector3(0, 0, 0), Vector3(4, 1, 4));
    auto* crate = Box("Crate", Vector3(0.3f, 5, 0));
    engine::Rigidbody* body = Body(crate);
    Seconds(0.5f);
    EXPECT_LT(body->position().y, 5.0f);
    EXPECT_LT(body->velocity().y, -1.0f);
    Seconds(2.5f);
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.03f);
    EXPECT_NEAR(crate->transform()->position().x, 0.3f, 0.01f);
    EXPECT_NEAR(engine::math::Magnitude(body->velocity()), 0.0f, 0.05f);
}

}  // namespace
}  // namespace physics_test
