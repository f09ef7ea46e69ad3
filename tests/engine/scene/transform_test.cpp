/*
 * Checks how a transform combines its own pose with its parent's, how reparenting and sibling
 * order behave, and when watchers hear of a change. Most pose tests hang a child under one moved,
 * turned and scaled parent, so a dropped or misordered term gives a wrong number. The watcher
 * tests turn on a changed flag: a change sets it and tells the watchers, and further changes stay
 * silent until ClearChanged is called.
 */
#include "engine/scene/transform.hpp"

#include "support/engine_fixture.hpp"
#include "support/math_expect.hpp"

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
namespace math = engine::math;
using testing_support::Near;
using testing_support::SameRotation;

class TransformTest : public testing_support::EngineTest {
  protected:
    // A parent away from the origin, turned and scaled, so that every pose term shows.
    Transform* MakeParent() {
        // The parent is itself a root, so the world position and rotation set here are also its
        // local ones.
        Transform* p = Create("parent")->transform();
        p->SetPosition({10, 1, 0});
        p->SetRotation(math::Euler(0, 90, 0));
        p->SetLocalScale(Vector3(2.0f));
        return p;
    }
};

// Each pass builds a new parent and child, since reparenting alters the child's pose.
TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalPose) {
    for (bool worldPositionStays : {true, false}) {
        SCOPED_TRACE(worldPositionStays);
        Transform* parent = MakeParent();
        Transform* t = Create("child")->transform();
        t->SetPosition({10, 1, 5});
        t->SetRotation(math::Euler(0, 30, 0));
        t->SetLocalScale(Vector3(3.0f));
        // Read while the child is still a root, when its local and world values agree; that is why
        // worldScale can also stand for the local scale below.
        Vector3 worldPos = t->position(), localPos = t->localPosition();
        Quaternion worldRot = t->rotation(), localRot = t->localRotation();
        Vector3 worldScale = t->lossyScale();

        t->SetParent(parent, worldPositionStays);
        ASSERT_EQ(t->parent(), parent);
        if (worldPositionStays) {
            EXPECT_TRUE(Near(t->position(), worldPos));
            EXPECT_TRUE(SameRotation(t->rotation(), worldRot));
            EXPECT_TRUE(Near(t->lossyScale(), worldScale));
            // The child lies 5 along world z from the parent. The parent's quarter turn puts its
            // local x along world -z, giving -5, and its scale of 2 halves that to -2.5.
            EXPECT_TRUE(Near(t->localPosition(), {-2.5f, 0, 0}));
        } else {
            EXPECT_TRUE(Near(t->localPosition(), localPos));
            EXPECT_TRUE(SameRotation(t->localRotation(), localRot));
            EXPECT_TRUE(Near(t->localScale(), worldScale));
            // The local position (10, 1, 5) is doubled to (20, 2, 10), turned to (10, 2, -20) and
            // moved by the parent's position to (20, 3, -20).
            EXPECT_TRUE(Near(t->position(), parent->TransformPoint(localPos)));
        }
    }
}

TEST_F(TransformTest, PointsAndDirectionsGoBothWays) {
    Transform* parent = MakeParent();
    Transform* t = Create("child", parent)->transform();
    t->SetLocalPosition({0, 0, 1});
    t->SetLocalEulerAngles({90, 0, 0});
    EXPECT_TRUE(Near(t->position(), {12, 1, 0}));  // the parent's forward is world +x, scaled by 2
    // Pitching by 90 degrees points forward straight down, and the parent's turn about the
    // vertical axis leaves that direction alone.
    EXPECT_TRUE(Near(t->forward(), math::Down));
    const Vector3 p{1, 2, 3};
    EXPECT_TRUE(Near(t->InverseTransformPoint(t->TransformPoint(p)), p));
    EXPECT_TRUE(Near(t->TransformDirection(math::Forward), t->forward()));  // ignores scale
    // The child's own scale is 1, so the factor of 2 comes from the parent.
    EXPECT_TRUE(Near(t->TransformVector(math::Forward), t->forward() * 2.0f));
    EXPECT_TRUE(Near(engine::math::MultiplyPoint(t->localToWorldMatrix(), p), t->TransformPoint(p)));
}

TEST_F(TransformTest, RefusesToParentUnderItselfOrADestroyedObject) {
    Transform* a = Create("a")->transform();
    Transform* b = Create("b", a)->transform();
    // Accepting this would close a loop, as b is already a child of a; a refused call leaves both
    // links as they were.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);

    Transform* gone = Create("gone")->transform();
    engine::DestroyImmediate(gone->gameObject());
    b->SetParent(gone);
    EXPECT_EQ(b->parent(), a);
    SceneObject* late = Create("late", gone);
    Frames(1);  // the destroyed object is freed here
    EXPECT_EQ(late->transform()->parent(), nullptr);
    // One error for the loop, one for SetParent and one for Create under the destroyed object.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 3u);
}

TEST_F(TransformTest, SiblingIndicesOrderChildrenAndRoots) {
    Transform* p = Create("p")->transform();
    Transform* a = Create("a", p)->transform();
    Transform* b = Create("b", p)->transform();
    Transform* c = Create("c", p)->transform();
    // The order goes from a, b, c to c, a, b, and then to c, b, a once a is made last.
    c->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetAsLastSibling();
    EXPECT_EQ(p->children(), (std::vector<Transform*>{c, b, a}));
    EXPECT_EQ(p->Find("b"), b);

    Transform* second = Create("second")->transform();
    // Roots are indexed too: p was made first and holds index 0.
    EXPECT_EQ(second->GetSiblingIndex(), 1);
    second->SetSiblingIndex(0);
    EXPECT_EQ(engine_->activeScene()->GetRootObjects().front(), second->gameObject());
}

TEST_F(TransformTest, FindsByPathAndBreadthFirst) {
    SceneObject* root = Create("root");
    SceneObject* a = Create("a", root->transform());
    Create("x", Create("deep", a->transform())->transform());
    SceneObject* shallow = Create("x", root->transform());
    // The path starts at the children of the transform searched, so "root" is not part of it.
    EXPECT_EQ(root->transform()->Find("a/deep/x")->parent()->gameObject()->name(), "deep");
    EXPECT_EQ(root->FindDeep("x"), shallow);  // the nearer one, though it was added later
    // Unlike a path search, FindDeep also considers the object it starts from.
    EXPECT_EQ(root->FindDeep("root"), root);
    EXPECT_EQ(root->FindDeep("none"), nullptr);
}

}  // namespace

namespace {

struct CountingWatcher final : engine::TransformWatcher {
    void TransformChanged() override { ++told; }
    int told = 0;
};

// A watcher hears a change once per clearing of the flag, also through a parent, and a
// layer change; a removed watcher hears nothing.
TEST_F(TransformTest, WatchersHearEachChangeAfterTheFlagIsCleared) {
    Transform* parent = MakeParent();
    SceneObject* child = Create("child");
    child->transform()->SetParent(parent);
    Transform* t = child->transform();
    CountingWatcher watcher;
    t->AddWatcher(watcher);
    EXPECT_EQ(watcher.told, 1);  // added while the flag is set

    t->SetPosition({1, 2, 3});
    EXPECT_EQ(watcher.told, 1);  // still set: nothing new to hear
    t->ClearChanged();
    parent->SetPosition({0, 5, 0});
    parent->SetPosition({0, 6, 0});
    // Two parent moves after one clearing count once: the first sets the child's flag and the
    // second finds it set.
    EXPECT_EQ(watcher.told, 2);
    t->ClearChanged();
    child->SetLayer(child->layer());
    EXPECT_EQ(watcher.told, 2);
    child->SetLayer(3);
    EXPECT_EQ(watcher.told, 3);

    CountingWatcher other;
    // The layer change left the flag set, so the new watcher is told as it is added.
    t->AddWatcher(other);
    t->RemoveWatcher(watcher);
    t->SetLocalScale(Vector3(2.0f));
    EXPECT_EQ(watcher.told, 3);
    EXPECT_EQ(other.told, 1);
}

// Whatever form a setter takes, given the pose the transform already has it is no change:
// the flag stays clear and no watcher hears of it; another value is a change again.
TEST_F(TransformTest, SettingThePoseItHasIsNoChange) {
    Transform* parent = MakeParent();
    SceneObject* child = Create("child");
    child->transform()->SetParent(parent);
    Transform* t = child->transform();
    t->SetLocalPosition({1, 2, 3});
    t->SetLocalRotation(math::Euler(10, 20, 30));
    CountingWatcher watcher;
    t->AddWatcher(watcher);
    // Building the poses set both flags, so they are cleared here; the single call the watcher has
    // had came from being added.
    t->ClearChanged();
    parent->ClearChanged();
    const Vector3 position = t->position();
    const engine::Quaternion rotation = t->rotation();
    const Vector3 local = t->localPosition();
    const engine::Quaternion localRotation = t->localRotation();

    t->SetLocalPosition(local);
    t->SetLocalRotation(localRotation);
    t->SetLocalScale(t->localScale());
    t->SetLocalPositionAndRotation(local, localRotation);
    parent->SetPositionAndRotation(parent->position(), parent->rotation());
    EXPECT_FALSE(t->hasChanged());
    EXPECT_FALSE(parent->hasChanged());
    EXPECT_EQ(watcher.told, 1);
    // Compared for equality rather than with Near, so writing a pose back may not let it drift.
    EXPECT_EQ(t->position(), position);
    EXPECT_EQ(t->rotation(), rotation);

    t->SetLocalPosition(local + Vector3(0, 1, 0));
    EXPECT_TRUE(t->hasChanged());
    EXPECT_EQ(watcher.told, 2);
}

}  // namespace
