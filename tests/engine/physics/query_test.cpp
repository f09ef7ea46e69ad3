/*
 * Tests the ray, sphere cast and overlap queries against one small scene that the fixture rebuilds
 * for each test. The expected distances come from the sizes and positions set there, so moving an
 * object means working them out again. The trigger volume surrounds the crate and lies in the path
 * of many queries; it is expected in no result, so a query that stopped skipping triggers would
 * show up across the tests. Mesh colliders get a scene of their own at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/layers.hpp"
#include "engine/physics/physics.hpp"
#include "physics_scene.hpp"

using engine::Collider;
using engine::LayerMask;
using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

namespace physics_test {
namespace {

constexpr int CRATES = 3;

// A floor (top at 0), a dynamic crate on it at the origin (layer 3), a static pillar at
// x = 4 and a trigger volume around the crate.
class QueryTest : public PhysicsTest {
  protected:
    // Base setup comes first, since the scene is created through it. The crate spans -0.5 to 0.5
    // in x and 0 to 1 in y, the pillar 3.5 to 4.5 and 0 to 2.
    void SetUp() override {
        PhysicsTest::SetUp();
        floor = Floor();
        crate = Box("Crate", Vector3(0, 0.5f, 0));
        crate->gameObject()->SetLayer(CRATES);
        body = Body(crate);
        // Kinematic, so gravity doesn't move the crate in tests that run frames, yet hits still
        // report a body.
        body->SetKinematic(true);
        pillar = Box("Pillar", Vector3(4, 1, 0), Vector3(1, 2, 1));
        zone = Box("Zone", Vector3(0, 1, 0), Vector3(6, 2, 6));
        zone->SetTrigger(true);
    }

    Collider* floor = nullptr;
    Collider* crate = nullptr;
    engine::Rigidbody* body = nullptr;
    Collider* pillar = nullptr;
    Collider* zone = nullptr;
};

TEST_F(QueryTest, RaycastReportsTheNearestSurface) {
    // The direction has length 2 on purpose. The distance is still in world units: from 10 down to
    // the crate's top at 1 is 9, not 4.5.
    std::optional<RaycastHit> hit = Physics::Raycast(Vector3(0.2f, 10, 0), Vector3(0, -2, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), crate);
    EXPECT_EQ(hit->rigidbody.get(), body);
    EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 0.2f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);

    hit = Physics::Raycast(Vector3(-4, 0.5f, 0), Vector3(1, 0, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), crate);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
}

// One ray and the hit it should give; distance is not looked at when expected is empty.
struct RayCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    int mask;
    const char* expected;  // the name of the object hit; empty for none
    float distance;
};

class RayTable : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayTable, MaskAndDistanceDecideTheHit) {
    const RayCase& c = GetParam();
    std::optional<RaycastHit> hit = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask);
    if (std::string(c.expected).empty()) {
        // The streamed name is evaluated only when the expectation fails, and then hit holds a
        // value.
        EXPECT_FALSE(hit) << hit->collider->name();
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
}

const int NOT_CRATES = ~(1 << CRATES);
INSTANTIATE_TEST_SUITE_P(
    Rays, RayTable,
    ::testing::Values(
        RayCase{"Nearest", Vector3(0, 5, 0), Vector3(0, -1, 0), 100, LayerMask::ALL_LAYERS, "Crate", 4},
        RayCase{"MaskedPast", Vector3(0, 5, 0), Vector3(0, -1, 0), 100, NOT_CRATES, "Floor", 5},
        RayCase{"OnlyCrates", Vector3(4, 5, 0), Vector3(0, -1, 0), 100, 1 << CRATES, "", 0},
        RayCase{"TooShort", Vector3(0, 5, 0), Vector3(0, -1, 0), 3.9f, LayerMask::ALL_LAYERS, "", 0},
        RayCase{"JustLongEnough", Vector3(0, 5, 0), Vector3(0, -1, 0), 4.01f, LayerMask::ALL_LAYERS, "Crate",
                4},
        RayCase{"StartsInside", Vector3(0, 0.5f, 0), Vector3(0, -1, 0), 100, LayerMask::ALL_LAYERS, "Floor",
                0.5f},
        RayCase{"ZeroDirection", Vector3(0, 5, 0), Vector3(0), 100, LayerMask::ALL_LAYERS, "", 0},
        RayCase{"Sideways", Vector3(-2, 1.5f, 0), Vector3(1, 0, 0), 100, LayerMask::ALL_LAYERS, "Pillar",
                5.5f}),
    CaseName());

TEST_F(QueryTest, RaycastAllFindsEachColliderOnceNearestFirst) {
    std::vector<RaycastHit> hits = Physics::RaycastAll(Vector3(-3, 0.5f, 0), Vector3(1, 0, 0), 20);
    ASSERT_EQ(hits.size(), 2u);  // the floor is only touched at its top, the zone is a trigger
    EXPECT_EQ(hits[0].collider.get(), crate);
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
    EXPECT_EQ(hits[1].collider.get(), pillar);
    EXPECT_NEAR(hits[1].distance, 6.5f, 1e-3f);
    // The pillar has no Rigidbody, so the hit's body is empty.
    EXPECT_EQ(hits[1].rigidbody.get(), nullptr);
}

TEST_F(QueryTest, SphereCastDistanceIsTheCentresTravel) {
    std::optional<RaycastHit> hit = Physics::SphereCast(Vector3(4, 10, 0), 0.5f, Vector3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), pillar);
    // The centre stops one radius above the pillar's top, at 2.5, so it travels 7.5 from 10, while
    // the hit point lies on the surface at 2. The limit of 7 below is therefore too short.
    EXPECT_NEAR(hit->distance, 7.5f, 2e-3f);
    EXPECT_NEAR(hit->point.y, 2.0f, 2e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);

    hit = Physics::SphereCast(Vector3(4, 10, 0), 0.5f, Vector3(0, -1, 0), 7.0f);
    EXPECT_FALSE(hit);
}

TEST_F(QueryTest, SphereCastIgnoresCollidersItStartsIn) {
    // Starting inside the crate, the cast goes on to the floor.
    std::optional<RaycastHit> hit = Physics::SphereCast(Vector3(0, 0.6f, 0), 0.3f, Vector3(0, -1, 0), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), floor);
    // The centre comes to rest one radius above the floor: 0.6 - 0.3 = 0.3.
    EXPECT_NEAR(hit->distance, 0.3f, 2e-3f);
    // Dipping into the floor: the floor is ignored, the pillar ahead is not.
    hit = Physics::SphereCast(Vector3(2, 0.2f, 0), 0.3f, Vector3(1, 0, 0), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), pillar);
    // The pillar's face at 3.5, less the radius 0.3 and the start at 2, leaves 1.2.
    EXPECT_NEAR(hit->distance, 1.2f, 2e-3f);
    EXPECT_FALSE(Physics::SphereCast(Vector3(2, 0.2f, 0), 0.3f, Vector3(0, -1, 0), 10));
}

TEST_F(QueryTest, SphereCastAllListsEveryColliderAlongTheWay) {
    std::vector<RaycastHit> hits = Physics::SphereCastAll(Vector3(-3, 1.2f, 0), 0.4f, Vector3(1, 0, 0), 20);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider.get(), crate);
    // The centre passes 0.2 above the crate's top, so the sphere meets the edge sqrt(0.4² - 0.2²),
    // about 0.35, before x = -0.5. That is 2.15 from the start.
    EXPECT_NEAR(hits[0].distance, 2.15f, 0.03f);  // it clips the crate's top edge, rounded by Bullet's margin
    EXPECT_EQ(hits[1].collider.get(), pillar);
    EXPECT_NEAR(hits[1].distance, 6.1f, 2e-3f);
}

// Sorted, so the tests don't depend on the order in which overlaps are returned.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (Collider* c : colliders) names.push_back(c->name());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(QueryTest, OverlapsFindTouchingSolidCollidersOnTheMask) {
    using Names_ = std::vector<std::string>;
    // Crate and pillar are both 1.5 away from x = 2, just within the radius of 1.6.
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(2, 0.5f, 0), 1.6f)), (Names_{"Crate", "Floor", "Pillar"}));
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(2, 0.5f, 0), 1.6f, NOT_CRATES)),
              (Names_{"Floor", "Pillar"}));
    // This sphere lies wholly inside the trigger zone and touches nothing solid.
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(2, 1.5f, 0), 0.4f)), Names_{});
    // The second vector holds half extents: the box covers 0.4 to 2.6 in x and so reaches the
    // crate's side at 0.5. Unturned, the next box would cover 0.6 to 3.4 and touch neither crate
    // nor pillar; turned, its corners reach 1.4 * sqrt(2), about 1.98, to each side.
    EXPECT_EQ(Names(Physics::OverlapBox(Vector3(1.5f, 1, 0), Vector3(1.1f, 0.4f, 0.4f))), (Names_{"Crate"}));
    // Turned 45 degrees about y, the box's corners reach the pillar.
    EXPECT_EQ(Names(Physics::OverlapBox(Vector3(2, 1, 0), Vector3(1.4f, 0.4f, 1.4f),
                                        engine::math::Euler(0, 45, 0))),
              (Names_{"Crate", "Pillar"}));
    EXPECT_TRUE(Physics::CheckSphere(Vector3(4, 2.2f, 0), 0.3f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(4, 2.4f, 0), 0.3f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(0, 0.5f, 0), 0.3f, 1 << 7));
}

TEST_F(QueryTest, EachQueryCountsOnceByKindUntilReset) {
    Physics::ResetQueryCounts();
    Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0));
    Physics::RaycastAll(Vector3(0, 5, 0), Vector3(0, -1, 0));
    Physics::SphereCast(Vector3(0, 5, 0), 0.2f, Vector3(0, -1, 0));
    Physics::OverlapSphere(Vector3(0), 1.0f);
    Physics::OverlapBox(Vector3(0), Vector3(1.0f));
    Physics::CheckSphere(Vector3(0), 1.0f);
    // A negative radius is refused but still counted, which makes four overlaps: two OverlapSphere
    // calls, OverlapBox and CheckSphere.
    Physics::OverlapSphere(Vector3(0), -1.0f);  // refused, still asked
    const engine::PhysicsQueryCounts counts = Physics::queryCounts();
    EXPECT_EQ(counts.rays, 2);
    EXPECT_EQ(counts.sphereCasts, 1);
    EXPECT_EQ(counts.overlaps, 4);
    Physics::ResetQueryCounts();
    EXPECT_EQ(Physics::queryCounts().rays + Physics::queryCounts().overlaps, 0);
}

TEST_F(QueryTest, HitsOnAChildColliderNameTheChildAndItsBody) {
    // The arm has no Rigidbody of its own and belongs to the one on its parent, the crate.
    auto* arm = Box("Arm", Vector3(0, 0.5f, -2), Vector3(1), crate->transform());
    std::optional<RaycastHit> hit = Physics::Raycast(Vector3(0, 5, -2), Vector3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), arm);
    EXPECT_EQ(hit->rigidbody.get(), body);
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0.5f, -2), 0.2f), std::vector<Collider*>{arm});
}

TEST_F(QueryTest, ABodyOfSeveralCollidersIsMatchedByEachCollidersOwnLiveLayer) {
    constexpr int ARMS = 4;
    auto* arm = Box("Arm", Vector3(0, 0.5f, -2), Vector3(1), crate->transform());
    arm->gameObject()->SetLayer(ARMS);
    // Lets the physics step once with the arm as part of the crate's body, so that the layer
    // change further down comes after a step.
    Frames(1);
    auto down = [](float z, int mask) {
        std::optional<RaycastHit> hit = Physics::Raycast(Vector3(0, 5, z), Vector3(0, -1, 0), 100, mask);
        return hit ? hit->collider.get() : nullptr;
    };
    EXPECT_EQ(down(-2, 1 << ARMS), arm);
    EXPECT_EQ(down(0, 1 << ARMS), nullptr) << "the crate is not on the arms' layer";
    EXPECT_EQ(down(-2, 1 << CRATES), nullptr) << "the arm is not on the crates' layer";
    EXPECT_EQ(down(-2, 1 << 5), nullptr);
    // 1 << 5 | 1 selects layers 5 and 0. The arm is on 4 and the crate on 3, so the ray goes
    // through the whole body to the floor.
    EXPECT_EQ(down(-2, 1 << 5 | 1), floor) << "a body with no collider in the mask is passed through";

    // No frame runs after this change, so the queries below must read the layer from the object
    // itself rather than a copy kept from the last step.
    arm->gameObject()->SetLayer(CRATES);
    EXPECT_EQ(down(-2, 1 << CRATES), arm) << "a layer changed since the last step counts";
    EXPECT_EQ(down(-2, 1 << ARMS), nullptr);
}

TEST_F(QueryTest, AStoredHitReadsAsGoneOnceItsColliderIs) {
    std::optional<RaycastHit> hit = Physics::Raycast(Vector3(4, 5, 0), Vector3(0, -1, 0));
    ASSERT_TRUE(hit);
    engine::Destroy(pillar->gameObject());
    // The frame lets the destruction take effect. The stored hit then tests false instead of
    // pointing at a dead collider, and a new ray finds the floor where the pillar stood.
    Frames(1);
    EXPECT_FALSE(hit->collider);
    EXPECT_EQ(Physics::Raycast(Vector3(4, 5, 0), Vector3(0, -1, 0))->collider.get(), floor);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

using MeshQueryTest = PhysicsTest;

// One mesh: a floor and a wall at x = 3 (sweeps meet triangles from either side).
TEST_F(MeshQueryTest, SphereCastIgnoresAMeshItStartsIn) {
    auto* mesh = Create("Ground")->AddComponent<engine::MeshCollider>();
    // Vertices 0 to 3 make the floor at y = 0 and 4 to 7 the wall, two triangles each. Both belong
    // to one collider, so touching the floor at the start makes the cast ignore the wall too.
    mesh->SetMesh({Vector3(-5, 0, -5), Vector3(-5, 0, 5), Vector3(5, 0, 5), Vector3(5, 0, -5),
                   Vector3(3, 0, -5), Vector3(3, 4, -5), Vector3(3, 4, 5), Vector3(3, 0, 5)},
                  {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
    std::optional<RaycastHit> hit = Physics::SphereCast(Vector3(0, 2, 0), 0.5f, Vector3(1, 0, 0));
    ASSERT_TRUE(hit);
    // Started at y = 2 the sphere is clear of the floor, and its centre stops at 3 - 0.5. The
    // normal points back against the sweep.
    EXPECT_NEAR(hit->distance, 2.5f, 2e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
    // Touching the floor at the start, the same cast finds nothing of this mesh.
    EXPECT_FALSE(Physics::SphereCast(Vector3(0, 0.3f, 0), 0.5f, Vector3(1, 0, 0)));
}

}  // namespace
}  // namespace physics_test
