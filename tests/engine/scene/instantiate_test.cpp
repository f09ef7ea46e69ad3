/*
 * Checks what Instantiate copies, where it puts the copy and when the copy's callbacks run. The
 * fixture builds a source tree, an enemy with a gun child and a Counter, plus a separate world
 * object, and the tests clone from it. References into the tree must lead into the copy, while
 * those to the outside stay as they are. Given a component instead of an object, Instantiate
 * clones the whole object and returns the matching component of the copy.
 */
#include <string>
#include <vector>

#include "support/engine_fixture.hpp"
#include "support/math_expect.hpp"

namespace {

using engine::Component;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
namespace math = engine::math;
using testing_support::Near;
using testing_support::SameRotation;

// Has no data: it only shows that a child's component and its disabled state come along.
struct InstantiateMarker : Component {};

// Counts its own lifecycle calls; a copy starts from zero.
struct Life : Component {
    Life() = default;
    // Passes on the base part and leaves both counts at their initial 0. A default copy would take
    // over the source's awakes, and the copy's own Awake would then make it 2.
    Life(const Life& other) : Component(other) {}
    int awakes = 0, starts = 0;
    void Awake() override { ++awakes; }
    void Start() override { ++starts; }
};

// State to copy, a reference into its own tree and one outside it.
class Counter : public Component {
  public:
    int count = 0;
    std::vector<int> history;
    Ref<SceneObject> inside;
    Ref<SceneObject> outside;

    void RemapReferences(const engine::CloneMap& map) override {
        // When the cast gives null, the reference keeps the value it was copied with. The
        // reference to the outside is never mapped, so copy and source share that target.
        if (auto* copy = dynamic_cast<SceneObject*>(map.Map(inside.get()))) inside = copy;
    }
};

class InstantiateTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        source = Create("enemy");
        source->SetTag("Enemy");
        source->SetLayer(8);
        source->transform()->SetPosition({1, 2, 3});
        SceneObject* gun = Create("gun", source->transform());
        gun->AddComponent<InstantiateMarker>()->SetEnabled(false);
        counter = source->AddComponent<Counter>();
        counter->count = 5;
        counter->history = {1, 2};
        counter->inside = gun;
        // Stands outside the source's tree. With the enemy and the gun it makes three objects
        // before a test starts.
        counter->outside = Create("world");
    }
    SceneObject* source = nullptr;
    Counter* counter = nullptr;
};

TEST_F(InstantiateTest, CopiesTheTreeWithIndependentState) {
    SceneObject* copy = engine::Instantiate(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "enemy(Clone)");
    EXPECT_EQ(copy->tag(), "Enemy");
    EXPECT_EQ(copy->layer(), 8);
    ASSERT_EQ(copy->transform()->childCount(), 1);
    SceneObject* gun = copy->transform()->GetChild(0)->gameObject();
    // Only the root's name gets the suffix; children keep theirs.
    EXPECT_EQ(gun->name(), "gun");
    InstantiateMarker* marker = gun->GetComponent<InstantiateMarker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->enabled());

    Counter* c = copy->GetComponent<Counter>();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, counter);
    EXPECT_EQ(c->count, 5);
    EXPECT_EQ(c->history, (std::vector<int>{1, 2}));
    // Changes the copy and then reads the source, which would show a shared vector or value.
    c->count = 9;
    c->history.push_back(3);
    EXPECT_EQ(counter->count, 5);
    EXPECT_EQ(counter->history.size(), 2u);

    EXPECT_EQ(c->inside.get(), gun);  // pointed into the copy
    EXPECT_EQ(c->outside.get(), counter->outside.get());
}

TEST_F(InstantiateTest, KeepNameKeepsTheSourceName) {
    EXPECT_EQ(engine::Instantiate(source, nullptr, true)->name(), "enemy");
    // The component form returns a component, so the name is read from the object that owns it.
    EXPECT_EQ(engine::Instantiate(counter, nullptr, true)->gameObject()->name(), "enemy");
}

TEST_F(InstantiateTest, TheCopyAwakesAtOnceAndStartsOnItsFirstFrame) {
    Life* life = source->AddComponent<Life>();
    // Lets the source start first. The copy must still have its own Start ahead of it, although
    // the source's has already run.
    Frames(1);
    EXPECT_EQ(life->starts, 1);
    Life* copy = engine::Instantiate(life);
    EXPECT_EQ(copy->awakes, 1);
    EXPECT_EQ(copy->starts, 0);
    EXPECT_TRUE(copy->isActiveAndEnabled());
    Frames(1);
    EXPECT_EQ(copy->starts, 1);
    EXPECT_EQ(life->awakes, 1);
}

TEST_F(InstantiateTest, AnInactiveSourceGivesAnInactiveCopyThatAwakesOnActivation) {
    source->AddComponent<Life>();
    // The source's component was awake before this. The copy's has never been active, so its Awake
    // waits for the first activation.
    source->SetActive(false);
    SceneObject* copy = engine::Instantiate(source);
    Life* life = copy->GetComponent<Life>();
    ASSERT_NE(life, nullptr);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(life->awakes, 0);
    copy->SetActive(true);
    EXPECT_EQ(life->awakes, 1);
}

TEST_F(InstantiateTest, PlacesTheCopy) {
    SceneObject* holder = Create("holder");
    holder->transform()->SetPosition({0, 10, 0});
    // The holder is both moved and turned so that local and world values differ; mixing them up
    // would fail the checks below.
    holder->transform()->SetRotation(math::Euler(0, 90, 0));

    // Under a parent, the source's local pose is kept relative to the parent.
    SceneObject* local = engine::Instantiate(source, holder->transform());
    EXPECT_EQ(local->transform()->parent(), holder->transform());
    EXPECT_TRUE(Near(local->transform()->localPosition(), {1, 2, 3}));

    // With a pose, the pose is in world space.
    SceneObject* placed =
        engine::Instantiate(source, Vector3(5, 0, 0), math::Euler(0, 45, 0), holder->transform());
    // Taken as a local position under the holder, the same vector would end up at height 10
    // instead of 0.
    EXPECT_TRUE(Near(placed->transform()->position(), {5, 0, 0}));
    EXPECT_TRUE(SameRotation(placed->transform()->rotation(), math::Euler(0, 45, 0)));

    // Without a parent, a child source's world pose is kept.
    SceneObject* gun = local->transform()->GetChild(0)->gameObject();
    // This gun sits below the turned holder, so its local pose differs from its world pose and
    // copying the local one to the root would show.
    gun->transform()->SetLocalPosition({0, 0, 1});
    SceneObject* loose = engine::Instantiate(gun);
    EXPECT_EQ(loose->transform()->parent(), nullptr);
    EXPECT_TRUE(Near(loose->transform()->position(), gun->transform()->position()));
    EXPECT_TRUE(SameRotation(loose->transform()->rotation(), gun->transform()->rotation()));
}

TEST_F(InstantiateTest, CopyingUnderItsOwnChildCopiesTheTreeOnce) {
    SceneObject* gun = source->transform()->GetChild(0)->gameObject();
    // The new parent lies inside the tree being copied. The copy must not find itself among the
    // children it still has to copy, so the copied gun has no child.
    SceneObject* copy = engine::Instantiate(source, gun->transform());
    ASSERT_EQ(copy->transform()->parent(), gun->transform());
    ASSERT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(copy->transform()->GetChild(0)->childCount(), 0);
    EXPECT_EQ(engine_->activeScene()->objectCount(), 5u);  // enemy, gun, world and the two copies
}

TEST_F(InstantiateTest, ADestroyedSourceGivesNullAndAnError) {
    engine::DestroyImmediate(source);
    EXPECT_EQ(engine::Instantiate(source), nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "instantiate"));
}

}  // namespace
