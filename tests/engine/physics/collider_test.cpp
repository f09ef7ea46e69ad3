/*
 * Runs small scenes to check which shapes take part in the simulation and where they are. Bodies
 * are dropped and their resting height is read, or a ray is cast and its distance is read, so each
 * expected number follows from the sizes and positions of the boxes and spheres. The scenes cover
 * child colliders joining a body, static geometry that is moved, resized or scaled, pairs told to
 * ignore each other, and triangle meshes.
 */
#include <gtest/gtest.h>

#include "engine/physics/layers.hpp"
#include "engine/physics/physics.hpp"
#include "physics_scene.hpp"

using engine::Rigidbody;
using engine::Vector3;

namespace physics_test {
namespace {

using ColliderTest = PhysicsTest;

// Plain function pointers are enough because the lambdas below capture nothing. `on` must undo
// exactly what `off` did, since the test expects the first resting height again.
struct ToggleCase {
    const char* name;
    void (*off)(engine::Collider&);
    void (*on)(engine::Collider&);
};

class CompoundToggleTest : public PhysicsTest, public ::testing::WithParamInterface<ToggleCase> {};

// A crate standing on a leg (a child collider): without the leg it drops to the floor.
TEST_P(CompoundToggleTest, ChildColliderChangesTheCompound) {
    Floor();
    auto* crate = Box("Crate", Vector3(0, 1.5f, 0));
    // Positions are given in world space even with a parent. The leg spans 0 to 1 and the crate 1
    // to 2, so the crate's centre rests at 1.5.
    auto* leg = Box("Leg", Vector3(0, 0.5f, 0), Vector3(0.5f, 1, 0.5f), crate->transform());
    Rigidbody* body = Body(crate);
    EXPECT_EQ(leg->attachedRigidbody(), body);
    Seconds(1.0f);
    EXPECT_NEAR(body->position().y, 1.5f, 0.03f);

    GetParam().off(*leg);
    // Switching the collider off takes its shape out of the compound but does not cut its tie to
    // the body.
    EXPECT_EQ(leg->attachedRigidbody(), body);
    Seconds(1.0f);
    EXPECT_NEAR(body->position().y, 0.5f, 0.03f);

    // Lifted and given its leg back, it stands on it again.
    body->SetPosition(Vector3(0, 3, 0));
    // The lift has to come first. With the crate resting at 0.5, the leg, 1 below it, would come
    // back spanning -1 to 0, inside the floor.
    GetParam().on(*leg);
    Seconds(1.5f);
    EXPECT_NEAR(body->position().y, 1.5f, 0.03f);
}

// The first case switches off only the collider component, the second the leg's whole object.
INSTANTIATE_TEST_SUITE_P(
    Toggles, CompoundToggleTest,
    ::testing::Values(ToggleCase{"Disabled", [](engine::Collider& c) { c.SetEnabled(false); },
                                 [](engine::Collider& c) { c.SetEnabled(true); }},
                      ToggleCase{"Deactivated", [](engine::Collider& c) { c.gameObject()->SetActive(false); },
                                 [](engine::Collider& c) { c.gameObject()->SetActive(true); }}),
    CaseName());

TEST_F(ColliderTest, ABodyAddedLaterTakesTheCollidersBelowIt) {
    Floor();
    auto* crate = Box("Crate", Vector3(0, 3, 0));
    auto* child = Box("Lid", Vector3(0, 3.75f, 0), Vector3(1, 0.5f, 1), crate->transform());
    EXPECT_EQ(child->attachedRigidbody(), nullptr);
    Seconds(0.5f);
    // Compared exactly: without a body nothing may move the crate, not even by a rounding error.
    EXPECT_EQ(crate->transform()->position().y, 3.0f);  // static geometry stays
    // Adding the body has to adopt colliders that already exist, both the crate's own and the one
    // on its child.
    Rigidbody* body = Body(crate);
    EXPECT_EQ(child->attachedRigidbody(), body);
    Seconds(2.0f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);
    // The lid's centre stays 0.75 above the crate's, so 0.5 + 0.75 = 1.25.
    EXPECT_NEAR(child->transform()->position().y, 1.25f, 0.03f);
}

TEST_F(ColliderTest, StaticGeometryFollowsItsTransform) {
    auto* wall = Box("Wall", Vector3(0, 0, 5));
    wall->transform()->SetPosition(Vector3(0, 0, 8));
    // Gives the moved transform time to reach the physics before the ray is cast. The wall is 1
    // deep, so its near face is at 8 - 0.5 = 7.5.
    Frames(2);
    std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(Vector3(0), Vector3(0, 0, 1));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
    // No frame runs between the resize and the next ray, so the new size must count at once: 8 -
    // 1.5 = 6.5.
    wall->SetSize(Vector3(3));
    hit = engine::Physics::Raycast(Vector3(0), Vector3(0, 0, 1));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);
}

TEST_F(ColliderTest, ScaledObjectsScaleTheirShapes) {
    auto* ball = Sphere("Ball", Vector3(0, 0, 5), 0.5f);
    ball->transform()->SetLocalScale(Vector3(4));
    Frames(2);
    std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(Vector3(0), Vector3(0, 0, 1));
    ASSERT_TRUE(hit);
    // Radius 0.5 scaled by 4 gives 2, so the near side of the ball is at 5 - 2 = 3.
    EXPECT_NEAR(hit->distance, 3.0f, 1e-3f);
}

// Three independent ways to keep two colliders apart. The test's two switches must handle each of
// them, one to set the ignoring up and one to undo it.
enum class IgnoreBy { LayerTable, LayerMatrix, ColliderPair };

struct IgnoreCase {
    const char* name;
    IgnoreBy by;
};

class IgnoreTest : public PhysicsTest, public ::testing::WithParamInterface<IgnoreCase> {};

// A ball falls through a table it ignores and lands on the floor below.
TEST_P(IgnoreTest, IgnoredPairsPassThroughUntilTheyMeetAgain) {
    Floor();
    auto* table = Box("Table", Vector3(0, 2, 0), Vector3(4, 0.2f, 4));
    auto* ball = Sphere("Ball", Vector3(0, 3, 0));
    Rigidbody* body = Body(ball);
    int pawn = engine::LayerMask::NameToLayer("Pawn");
    int bone = engine::LayerMask::NameToLayer("PawnBone");
    switch (GetParam().by) {
        case IgnoreBy::LayerTable:  // the built-in table keeps pawns off their own bones
            ball->gameObject()->SetLayer(pawn);
            table->gameObject()->SetLayer(bone);
            break;
        case IgnoreBy::LayerMatrix:
            engine::Physics::IgnoreLayerCollision(3, 4);
            ball->gameObject()->SetLayer(3);
            table->gameObject()->SetLayer(4);
            break;
        case IgnoreBy::ColliderPair:
            engine::Physics::IgnoreCollision(*ball, *table);
            // Asked with the arguments swapped, because the ignoring holds for the pair in either
            // order.
            EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*table, *ball));
            break;
    }
    Seconds(1.5f);
    // Resting at its radius above the floor shows that the ball went through the table and that
    // the floor was not ignored as well.
    EXPECT_NEAR(body->position().y, 0.5f, 0.03f);

    // Meeting again: lift the ball above the table and undo the ignoring.
    body->SetPosition(Vector3(0, 3, 0));
    // The second drop starts from rest, whatever speed the body had before the lift.
    body->SetVelocity(Vector3(0));
    switch (GetParam().by) {
        case IgnoreBy::LayerTable:
            // Moving the ball alone is enough: the table keeps its layer, but the two no longer
            // form the ignored combination.
            ball->gameObject()->SetLayer(0);
            break;
        case IgnoreBy::LayerMatrix:
            engine::Physics::IgnoreLayerCollision(3, 4, false);
            break;
        case IgnoreBy::ColliderPair:
            engine::Physics::IgnoreCollision(*ball, *table, false);
            break;
    }
    Seconds(1.5f);
    // The table's top is at 2 + 0.1 = 2.1, and the ball's radius adds 0.5.
    EXPECT_NEAR(body->position().y, 2.6f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Ways, IgnoreTest,
                         ::testing::Values(IgnoreCase{"LayerTable", IgnoreBy::LayerTable},
                                           IgnoreCase{"LayerMatrix", IgnoreBy::LayerMatrix},
                                           IgnoreCase{"ColliderPair", IgnoreBy::ColliderPair}),
                         CaseName());

TEST_F(ColliderTest, MeshFloorHoldsBodiesFromItsFront) {
    engine::SceneObject* ground = Create("Ground");
    // The order of the indices decides which side is the front. For 0, 1, 2 the edges from vertex
    // 0 are (0, 0, 10) and (10, 0, 10), whose cross product points along +y.
    auto* mesh = ground->AddComponent<engine::MeshCollider>();
    // Two triangles facing up.
    mesh->SetMesh({Vector3(-5, 0, -5), Vector3(-5, 0, 5), Vector3(5, 0, 5), Vector3(5, 0, -5)},
                  {0, 1, 2, 0, 2, 3});
    // At x = z the ball lands on the diagonal shared by both triangles, so the seam has to hold
    // too. The rays below also meet the mesh on that diagonal.
    Rigidbody* body = Body(Sphere("Ball", Vector3(1, 2, 1)));
    Seconds(1.5f);
    EXPECT_NEAR(body->position().y, 0.5f, 0.03f);
    EXPECT_TRUE(engine::Physics::Raycast(Vector3(3, 5, 3), Vector3(0, -1, 0)));
    // From below, the ray meets only the backs of the triangles, which do not count as hits.
    EXPECT_FALSE(engine::Physics::Raycast(Vector3(3, -5, 3), Vector3(0, 1, 0)));
}

TEST_F(ColliderTest, MeshTrianglesWithMissingVerticesAreDroppedAndLogged) {
    auto* mesh = Create("Ground")->AddComponent<engine::MeshCollider>();
    // Three vertices allow indices 0 to 2, so the 7 spoils the second triangle. Only that triangle
    // goes; the first keeps its indices and their order.
    mesh->SetMesh({Vector3(0), Vector3(1, 0, 0), Vector3(0, 0, 1)}, {0, 2, 1, 0, 1, 7});
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 2, 1}));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "dropped 1 triangles"));
}

}  // namespace
}  // namespace physics_test
