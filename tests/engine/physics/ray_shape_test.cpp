// Rays against each primitive shape, placed and turned, alone and in a body of several.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math.hpp"
#include "engine/physics/physics.hpp"
#include "physics_scene.hpp"

using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

namespace physics_test {
namespace {

enum class Shape { Box, Sphere, Capsule };

// One shape at the origin and one ray. When hits is false, distance and normal are placeholders
// that the test doesn't read.
struct ShapeRayCase {
    const char* name;
    Shape shape;
    Vector3 size;  // a box's size; a sphere's radius in x; a capsule's radius, height, axis
    Vector3 turn;  // Euler angles in degrees
    Vector3 origin;
    Vector3 direction;
    bool hits;
    // In world units, whatever the length of direction. CapsuleEnd shows how one is worked out:
    // radius 0.5 and height 2, caps included, put the upper cap's centre at y = 0.5. At x = 0.3
    // the cap's surface is sqrt(0.5² - 0.3²) = 0.4 above that, at 0.9, so a ray from y = 5 travels
    // 4.1.
    float distance;
    // Unit length and pointing out of the surface. For SphereOffCentre the ray at x = 0.3 meets
    // the sphere at z = -0.4; divided by the radius 0.5 that gives (0.6, 0, -0.8).
    Vector3 normal;
};

class ShapeRayTable : public PhysicsTest, public ::testing::WithParamInterface<ShapeRayCase> {
  protected:
    // Builds the shape at the origin and reads size by kind. The turn is set last, on the finished
    // collider, so the caller has to let the physics step before casting.
    engine::Collider* Place(const ShapeRayCase& c) {
        engine::Collider* collider = nullptr;
        if (c.shape == Shape::Box) {
            collider = Box("Shape", Vector3(0.0f), c.size);
        } else if (c.shape == Shape::Sphere) {
            collider = Sphere("Shape", Vector3(0.0f), c.size.x);
        } else {
            auto* capsule = Create("Shape")->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(c.size.x);
            capsule->SetHeight(c.size.y);
            // The axis travels in size.z as a float, so it goes through int to the enum: 0 lies
            // along x and 1 along y.
            capsule->SetDirection(
                static_cast<engine::CapsuleCollider::Direction>(static_cast<int>(c.size.z)));
            collider = capsule;
        }
        collider->transform()->SetRotation(engine::math::Euler(c.turn.x, c.turn.y, c.turn.z));
        return collider;
    }
};

TEST_P(ShapeRayTable, RayEntersTheSurface) {
    const ShapeRayCase& c = GetParam();
    engine::Collider* collider = Place(c);
    Seconds(0.1f);  // the turn reaches the physics at its next step
    std::optional<RaycastHit> hit = Physics::Raycast(c.origin, c.direction, 20.0f);
    if (!c.hits) {
        EXPECT_FALSE(hit) << hit->distance;
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), collider);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-3f);
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-3f);
    EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-3f);
    // The hit point must also lie on the ray at that distance. The direction is normalised first
    // because BoxSlanted passes one of length sqrt(2).
    const Vector3 along = c.origin + engine::math::Normalize(c.direction) * c.distance;
    EXPECT_NEAR(engine::math::Distance(hit->point, along), 0.0f, 1e-3f);
}

const Vector3 DOWN(0, -1, 0);
// BoxSlanted drops 3 to the top at 0.5 while moving 3 sideways, so it arrives at x = 0 after 3 *
// sqrt(2). The turned box has its length of 2 along z, which puts its near face at -1, 4 from the
// start. The turned capsule has its y axis along x, with its tip at -1. Misses pass just outside:
// 0.6 beside a half width of 0.5, or 1.1 above a half height of 1. A ray that starts inside the
// sphere doesn't hit it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRayTable,
    ::testing::Values(ShapeRayCase{"BoxTop", Shape::Box, Vector3(1), Vector3(0), Vector3(0.2f, 5, 0.1f), DOWN,
                                   true, 4.5f, Vector3(0, 1, 0)},
                      ShapeRayCase{"BoxSlanted", Shape::Box, Vector3(1), Vector3(0), Vector3(-3, 3.5f, 0),
                                   Vector3(1, -1, 0), true, 3.0f * std::sqrt(2.0f), Vector3(0, 1, 0)},
                      ShapeRayCase{"TurnedBoxLongSide", Shape::Box, Vector3(2, 1, 1), Vector3(0, 90, 0),
                                   Vector3(0, 0, -5), Vector3(0, 0, 1), true, 4.0f, Vector3(0, 0, -1)},
                      ShapeRayCase{"BoxPassedBeside", Shape::Box, Vector3(1), Vector3(0), Vector3(0.6f, 5, 0),
                                   DOWN, false, 0, Vector3(0)},
                      ShapeRayCase{"BoxPointingAway", Shape::Box, Vector3(1), Vector3(0), Vector3(0, 5, 0),
                                   Vector3(0, 1, 0), false, 0, Vector3(0)},
                      ShapeRayCase{"SphereOffCentre", Shape::Sphere, Vector3(0.5f), Vector3(0),
                                   Vector3(0.3f, 0, -3), Vector3(0, 0, 1), true, 2.6f,
                                   Vector3(0.6f, 0, -0.8f)},
                      ShapeRayCase{"SphereFromInside", Shape::Sphere, Vector3(0.5f), Vector3(0),
                                   Vector3(0.1f, 0, 0), Vector3(0, 0, 1), false, 0, Vector3(0)},
                      ShapeRayCase{"SphereMissed", Shape::Sphere, Vector3(0.5f), Vector3(0),
                                   Vector3(0.6f, 0, -3), Vector3(0, 0, 1), false, 0, Vector3(0)},
                      ShapeRayCase{"CapsuleSide", Shape::Capsule, Vector3(0.5f, 2, 1), Vector3(0),
                                   Vector3(-3, 0.4f, 0), Vector3(1, 0, 0), true, 2.5f, Vector3(-1, 0, 0)},
                      ShapeRayCase{"CapsuleEnd", Shape::Capsule, Vector3(0.5f, 2, 1), Vector3(0),
                                   Vector3(0.3f, 5, 0), DOWN, true, 4.1f, Vector3(0.6f, 0.8f, 0)},
                      ShapeRayCase{"CapsuleAlongItsAxis", Shape::Capsule, Vector3(0.5f, 2, 0), Vector3(0),
                                   Vector3(5, 0, 0), Vector3(-1, 0, 0), true, 4.0f, Vector3(1, 0, 0)},
                      ShapeRayCase{"TurnedCapsuleEnd", Shape::Capsule, Vector3(0.5f, 2, 1), Vector3(0, 0, 90),
                                   Vector3(-5, 0, 0), Vector3(1, 0, 0), true, 4.0f, Vector3(-1, 0, 0)},
                      ShapeRayCase{"CapsulePassedAbove", Shape::Capsule, Vector3(0.5f, 2, 1), Vector3(0),
                                   Vector3(-3, 1.1f, 0), Vector3(1, 0, 0), false, 0, Vector3(0)}),
    CaseName());

// A body of two boxes: a ray finds the one it meets, and each once along the way.
TEST_F(PhysicsTest, RaysTellTheCollidersOfOneBodyApart) {
    // The holder has no collider; both boxes are its children and join the one body added to it.
    // Kinematic keeps them from falling.
    engine::SceneObject* holder = Create("Holder");
    engine::Collider* left = Box("Left", Vector3(-1, 0, 0), Vector3(1), holder->transform());
    engine::Collider* right = Box("Right", Vector3(1, 0, 0), Vector3(1), holder->transform());
    holder->AddComponent<engine::Rigidbody>()->SetKinematic(true);

    // Straight above the right box only, whose top is at 0.5. The body alone wouldn't tell the two
    // apart, so the hit has to name the collider.
    std::optional<RaycastHit> hit = Physics::Raycast(Vector3(1, 5, 0), DOWN);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), right);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);

    // The near faces are at -1.5 and 0.5, so the distances from -3 are 1.5 and 3.5. The gap
    // between the boxes doesn't end the ray, and the second box is listed though its body was
    // already met.
    std::vector<RaycastHit> hits = Physics::RaycastAll(Vector3(-3, 0, 0), Vector3(1, 0, 0), 10.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider.get(), left);
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-3f);
    EXPECT_EQ(hits[1].collider.get(), right);
    EXPECT_NEAR(hits[1].distance, 3.5f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
