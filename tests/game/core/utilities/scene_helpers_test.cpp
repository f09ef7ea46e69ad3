// ObjectExt, TransformExt, GameObjectExt and TransformEdge over a small scene.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene_object.hpp"
#include "game/core/utilities/game_object_ext.hpp"
#include "game/core/utilities/object_ext.hpp"
#include "game/core/utilities/transform_edge.hpp"
#include "game/core/utilities/transform_ext.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using namespace game;

// An empty component that gives the typed searches something to find; the tests tell instances
// apart by pointer.
class Marker : public engine::Component {};

// root ─┬─ a ─── a1 ─── target (deep)
//       └─ b ─── target (shallow)
class SceneHelpersTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = Create("root");
        a = Create("a", root->transform());
        a1 = Create("a1", a->transform());
        deep = Create("target", a1->transform());
        b = Create("b", root->transform());
        shallow = Create("target", b->transform());
    }
    // deep and shallow share the name "target", so the one that a search by name returns reveals
    // the order in which it visited the tree.
    SceneObject *root, *a, *a1, *deep, *b, *shallow;
};

TEST_F(SceneHelpersTest, BreadthFirstFindsTheShallowMatchDepthFirstTheDeepOne) {
    // Breadth-first meets b's child at depth 2 before the one at depth 3, while depth-first
    // finishes a's whole branch before it looks at b.
    EXPECT_EQ(TransformExt::FindDeepBreadthFirst(root->transform(), "target"), shallow->transform());
    EXPECT_EQ(TransformExt::FindDeepDepthFirst(root->transform(), "target"), deep->transform());
    // The breadth-first search also tests the transform it starts from; the depth-first one looks
    // only below it, so it does not find "root".
    EXPECT_EQ(TransformExt::FindDeepBreadthFirst(root->transform(), "root"), root->transform());
    EXPECT_EQ(TransformExt::FindDeepDepthFirst(root->transform(), "root"), nullptr);
    EXPECT_EQ(TransformExt::FindDeepBreadthFirst(root->transform(), "none"), nullptr);
}

TEST_F(SceneHelpersTest, DeepChildDepthsAndPaths) {
    EXPECT_TRUE(TransformExt::IsDeepChildOf(a1->transform(), root->transform()));
    // The limit is the number of levels to climb: root is two above a1, so 1 fails and 2 succeeds.
    // A limit of 0 still accepts the direct parent, but nothing higher.
    EXPECT_FALSE(TransformExt::IsDeepChildOf(a1->transform(), root->transform(), 1));
    EXPECT_FALSE(TransformExt::IsDeepChildOf(a1->transform(), root->transform(), 0));
    EXPECT_TRUE(TransformExt::IsDeepChildOf(a1->transform(), a->transform(), 0));
    EXPECT_TRUE(TransformExt::IsDeepChildOf(a1->transform(), root->transform(), 2));
    EXPECT_FALSE(TransformExt::IsDeepChildOf(a1->transform(), b->transform()));
    EXPECT_FALSE(TransformExt::IsDeepChildOf(root->transform(), root->transform()));
    EXPECT_EQ(TransformExt::GetHierarchyPath(deep->transform()), "root/a/a1/target");
    EXPECT_EQ(TransformExt::GetHierarchyPath(root->transform()), "root");
}

TEST_F(SceneHelpersTest, FindUpOfTypeAndComponentsIgnoring) {
    Marker* onRoot = root->AddComponent<Marker>();
    Marker* onA = a->AddComponent<Marker>();
    Marker* onA1 = a1->AddComponent<Marker>();
    Marker* onDeep = deep->AddComponent<Marker>();
    Marker* onShallow = shallow->AddComponent<Marker>();
    // The search starts at the parent, so a1's own Marker is passed over unless the second
    // argument is true.
    EXPECT_EQ(TransformExt::FindUpOfType<Marker>(a1->transform()), onA);
    EXPECT_EQ(TransformExt::FindUpOfType<Marker>(a1->transform(), true), onA1);
    EXPECT_EQ(TransformExt::FindUpOfType<Marker>(root->transform()), nullptr);

    // On layer 1, a's own Marker drops out of both results below, yet the search still goes on
    // into a's children, which stay on layer 0.
    a->SetLayer(1);
    // The ignored transform cuts off its whole branch, so the Marker on shallow, under b, is
    // missing too.
    EXPECT_EQ(TransformExt::GetComponentsInChildrenIgnoring<Marker>(root->transform(), b->transform()),
              (std::vector<Marker*>{onRoot, onA1, onDeep}));
    std::vector<Marker*> list{onShallow};
    // This overload appends to the list and does not clear it first, so the entry already there
    // stays in front. A null transform to ignore is accepted.
    TransformExt::GetComponentsInChildrenIgnoring<Marker>(a->transform(), nullptr, list);
    EXPECT_EQ(list, (std::vector<Marker*>{onShallow, onA1, onDeep}));
}

TEST_F(SceneHelpersTest, UnscaledPointsIgnoreScale) {
    a->transform()->SetPosition({1, 0, 0});
    a->transform()->SetRotation(engine::math::Euler(0, 90, 0));
    a->transform()->SetLocalScale(Vector3(5));
    // The yaw turns local +z into world +x, so the point lands at 1 + 1 = 2. Had the scale of 5
    // been applied, it would be at 6.
    Vector3 world = TransformExt::TransformPointUnscaled(a->transform(), {0, 0, 1});
    EXPECT_NEAR(world.x, 2.0f, 1e-5f);
    EXPECT_NEAR(world.z, 0.0f, 1e-5f);
    Vector3 back = TransformExt::InverseTransformPointUnscaled(a->transform(), world);
    EXPECT_NEAR(back.z, 1.0f, 1e-5f);
}

TEST_F(SceneHelpersTest, DestroyChildrenAndLayers) {
    GameObjectExt::SetLayerRecursive(a, 5);
    EXPECT_EQ(deep->layer(), 5);
    EXPECT_EQ(b->layer(), 0);
    // A null object is accepted and does nothing.
    GameObjectExt::SetLayerRecursive(nullptr, 5);
    TransformExt::DestroyChildren(root->transform());
    // The frame lets the destruction take effect before the children are counted.
    Frames(1);
    EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(SceneHelpersTest, ObjectHelpers) {
    Marker* marker = a->AddComponent<Marker>();
    EXPECT_EQ(ObjectExt::GetTransform(a), a->transform());
    EXPECT_EQ(ObjectExt::GetTransform(marker), a->transform());
    EXPECT_EQ(ObjectExt::GetTransform(nullptr), nullptr);
    EXPECT_TRUE(ObjectExt::EqualsAny(2, 1, 3, 2));
    EXPECT_FALSE(ObjectExt::EqualsAny(a, b, root));

    // With true the copy keeps the source's name; with false it does not.
    SceneObject* clone = ObjectExt::Instantiate(a, true);
    EXPECT_EQ(clone->name(), "a");
    EXPECT_NE(ObjectExt::Instantiate(a, false)->name(), "a");
    // Given a component, the call copies its object and returns the copy's component. The position
    // is local to the new parent.
    Marker* clonedMarker =
        ObjectExt::InstantiateLocal(marker, {1, 2, 3}, engine::math::Identity, b->transform());
    EXPECT_EQ(clonedMarker->transform()->parent(), b->transform());
    EXPECT_EQ(clonedMarker->transform()->localPosition(), Vector3(1, 2, 3));

    // After the destruction and a frame, clone is a dangling pointer, so the checks go through
    // this Ref, which then counts as null and makes OrIfNull fall back to b.
    engine::Ref<SceneObject> cloneRef = clone;
    engine::Destroy(clone);
    Frames(1);
    EXPECT_EQ(ObjectExt::OrIfNull(cloneRef, b), b);
    EXPECT_EQ(ObjectExt::OrIfNull(a, b), a);
    EXPECT_EQ(ObjectExt::GetNulled(cloneRef), nullptr);
    EXPECT_EQ(ObjectExt::GetNulled(engine::Ref<SceneObject>(a)), a);

    ObjectExt::SetActive(false, a, b, deep);
    EXPECT_FALSE(a->activeSelf());
    // activeSelf is the object's own flag, so false here shows that deep was switched off itself
    // and not merely hidden along with a.
    EXPECT_FALSE(deep->activeSelf());
    std::vector<SceneObject*> objects{a, b};
    ObjectExt::SetActive(true, objects);
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(SceneHelpersTest, TransformEdgeNearestPoint) {
    SceneObject* left = Create("left");
    SceneObject* right = Create("right");
    left->transform()->SetPosition({0, 0, 0});
    right->transform()->SetPosition({10, 0, 0});
    auto* edge = Create("edge")->AddComponent<TransformEdge>();
    edge->leftPoint = left->transform();
    edge->rightPoint = right->transform();
    EXPECT_EQ(edge->GetCenter(), Vector3(5, 0, 0));
    // Each case pairs a point with the nearest point on the edge and its fraction from left to
    // right, held within 0 and 1. For x = 15 the raw fraction 1.5 becomes 1, for x = -4 it becomes
    // 0, and x = 2.5 gives 0.25.
    const std::pair<Vector3, std::pair<Vector3, float>> cases[] = {
        {{15, 2, 0}, {{10, 0, 0}, 1.0f}},
        {{-4, 0, 1}, {{0, 0, 0}, 0.0f}},
        {{2.5f, 3, 0}, {{2.5f, 0, 0}, 0.25f}},
    };
    for (const auto& [origin, expected] : cases) EXPECT_EQ(edge->GetNearestPoint(origin), expected);
    // With both ends in one place the edge has no length to divide by; the result is the shared
    // point with fraction 0, not NaN.
    right->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(edge->GetNearestPoint({3, 0, 0}), std::make_pair(Vector3(0), 0.0f));
}

TEST_F(SceneHelpersTest, TransformEdgeClonePointsIntoTheCopy) {
    SceneObject* ledge = Create("ledge");
    SceneObject* left = Create("left", ledge->transform());
    auto* edge = ledge->AddComponent<TransformEdge>();
    edge->leftPoint = left->transform();
    // The left point is inside the cloned hierarchy and the right one outside it. Cloning
    // redirects the first to the copy's own child and leaves the second on the same b.
    edge->rightPoint = b->transform();
    SceneObject* copy = engine::Instantiate(ledge);
    auto* copied = copy->GetComponent<TransformEdge>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->leftPoint.get(), copy->transform()->GetChild(0));
    EXPECT_EQ(copied->rightPoint.get(), b->transform());
}

}  // namespace
