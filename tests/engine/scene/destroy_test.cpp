/*
 * Checks when destroyed objects and components disappear: at the end of the frame for Destroy,
 * later when it is given a delay, or at once for DestroyImmediate. The tests watch their targets
 * through Ref, which turns false once the target is gone, and use Frames to reach the end-of-frame
 * pass. A raw pointer is read after that pass only where its object is expected to survive. The
 * last test mixes both kinds of destruction over a hundred roots and checks that what remains is
 * still ordered and can be changed.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.hpp"

#include "support/engine_fixture.hpp"

namespace {

using engine::Component;
using engine::Ref;
using engine::SceneObject;

// Lets a test run code from inside a frame phase. The empty check matters because calling an empty
// std::function throws.
struct Hook : Component {
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

struct Marker : Component {};

using DestroyTest = testing_support::EngineTest;

TEST_F(DestroyTest, RefsStayValidUntilTheEndOfTheFrameThenReadNull) {
    SceneObject* target = Create("target");
    SceneObject* child = Create("child", target->transform());
    Ref<SceneObject> object = target;
    Ref<Marker> component = target->AddComponent<Marker>();
    Ref<SceneObject> childRef = child;
    Ref<engine::Transform> transform = target->transform();

    // The destruction is requested in Update so that LateUpdate of the same frame can look at the
    // refs before the end-of-frame pass. Both lambdas capture locals by reference, so they must
    // not run once the test body has returned.
    Hook* hook = Create("hook")->AddComponent<Hook>();
    bool aliveInLateUpdate = false;
    hook->onUpdate = [&] { engine::Destroy(target); };
    hook->onLateUpdate = [&] { aliveInLateUpdate = object && component && childRef; };
    Frames(1);

    EXPECT_TRUE(aliveInLateUpdate);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(transform);
    EXPECT_TRUE(object == nullptr);
    EXPECT_EQ(engine_->Find("target"), nullptr);
    // The child went with its parent: of the three objects made here, only the hook's is left.
    EXPECT_EQ(engine_->activeScene()->objectCount(), 1u);
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsObject) {
    SceneObject* o = Create("o");
    Ref<Marker> marker = o->AddComponent<Marker>();
    engine::Destroy(marker.get());
    // No frame has ended since the call, so the component is still there.
    EXPECT_TRUE(marker);
    Frames(1);
    EXPECT_FALSE(marker);
    EXPECT_EQ(o->GetComponent<Marker>(), nullptr);
    EXPECT_FALSE(o->isDestroyed());
}

TEST_F(DestroyTest, DelayedDestroyWaitsForScaledTime) {
    Ref<SceneObject> o = Create("o");
    // The delay counts scaled time. Four frames of 0.1 reach 0.4, short of 0.5; ten frames at
    // scale 0 add nothing; two more reach 0.6 and the object goes. A single last frame would land
    // on 0.5, where float rounding decides.
    engine::Destroy(o.get(), 0.5f);
    Frames(4, 0.1f);
    EXPECT_TRUE(o);
    engine::Time::SetTimeScale(0.0f);
    Frames(10, 0.1f);
    EXPECT_TRUE(o);
    engine::Time::SetTimeScale(1.0f);
    Frames(2, 0.1f);
    EXPECT_FALSE(o);
}

TEST_F(DestroyTest, DestroyImmediateReadsNullAtOnce) {
    SceneObject* parent = Create("parent");
    Ref<SceneObject> o = Create("o", parent->transform());
    engine::DestroyImmediate(o.get());
    EXPECT_FALSE(o);
    // The parent's child list closes up in the same call, without waiting for a frame.
    EXPECT_EQ(parent->transform()->childCount(), 0);
    Frames(1);
}

TEST_F(DestroyTest, DestroyFromDestroyCallbacksRunsInTheSamePass) {
    // Asks for another destruction while the end-of-frame pass is already running. One Frames(1)
    // must be enough, so the pass has to go on until nothing newly requested is left.
    struct Chain : Component {
        SceneObject* next = nullptr;
        void OnDestroy() override { engine::Destroy(next); }
    };
    Ref<SceneObject> second = Create("second");
    SceneObject* first = Create("first");
    first->AddComponent<Chain>()->next = second.get();
    engine::Destroy(first);
    Frames(1);
    EXPECT_FALSE(second);
}

TEST_F(DestroyTest, ATransformCannotBeDestroyedAlone) {
    SceneObject* o = Create("o");
    // The request is refused with an error in the log; it does not widen to the object that owns
    // the transform.
    engine::Destroy(o->transform());
    Frames(1);
    EXPECT_FALSE(o->isDestroyed());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "transform can't be destroyed"));
}

struct DestroyPattern {
    const char* name;
    std::vector<int> immediate;  // roots destroyed at once, in this order
    std::vector<int> deferred;   // then roots destroyed at the end of the frame
};

// Many destructions in one frame, each moving or closing up what an earlier one left:
// the rest keep their order, their places and their children, and the scene its count.
TEST_F(DestroyTest, DestructionsInOneFrameLeaveTheRestInOrder) {
    constexpr int ROOTS = 100;
    std::vector<int> most;
    // 7 and 100 share no factor, so the 80 values are all different: 0, 7, ... 98, 5, 12 and so
    // on. With the deferred list only root 2 is added to them, so 81 roots go and 19 stay.
    for (int i = 0; i < 80; ++i) most.push_back(i * 7 % ROOTS);
    const DestroyPattern patterns[] = {
        {"the first, then the last made", {0, ROOTS - 1}, {}},
        {"the last made, then the first", {}, {ROOTS - 1, 0}},
        {"a run, both ways", {40, 41, 42}, {43, 44, 45}},
        {"most of them, out of order", most, {1, 2, 3}},
    };
    for (const DestroyPattern& pattern : patterns) {
        SCOPED_TRACE(pattern.name);
        engine::Scene* scene = engine_->LoadScene("level");
        std::vector<SceneObject*> roots;
        for (int i = 0; i < ROOTS; ++i) {
            roots.push_back(scene->CreateObject("r" + std::to_string(i)));
            scene->CreateObject("c" + std::to_string(i), roots.back()->transform());
        }
        // Flags by original index, so the expected names can be listed in creation order whatever
        // order the roots were destroyed in.
        std::vector<bool> gone(ROOTS, false);
        for (int i : pattern.immediate) {
            engine::DestroyImmediate(roots[i]);
            gone[i] = true;
        }
        for (int i : pattern.deferred) {
            engine::Destroy(roots[i]);
            gone[i] = true;
        }
        Frames(1);
        std::vector<std::string> expected;
        for (int i = 0; i < ROOTS; ++i) {
            if (!gone[i]) expected.push_back("r" + std::to_string(i));
        }
        std::vector<std::string> names;
        for (SceneObject* root : scene->GetRootObjects()) {
            names.push_back(root->name());
            // The name was pushed just before, so the size less one is this root's place in the
            // list. A gap left by a destroyed root would show as a higher index.
            EXPECT_EQ(root->transform()->GetSiblingIndex(), static_cast<int>(names.size()) - 1);
            ASSERT_EQ(root->transform()->childCount(), 1);
            // Root and child share their number: "r17" without its first letter gives "c17". A
            // child that ended up under another root fails here.
            EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name(), "c" + root->name().substr(1));
        }
        EXPECT_EQ(names, expected);
        // Each remaining root has one child, hence two objects per expected name.
        EXPECT_EQ(scene->objectCount(), expected.size() * 2);
        SceneObject* last = scene->GetRootObjects().back();
        // The remaining roots must also take changes: the last one moves to the front and a new
        // one goes to the end. In the first pattern the last one is r98, as r99 is gone.
        last->transform()->SetAsFirstSibling();
        SceneObject* made = scene->CreateObject("made");
        EXPECT_EQ(scene->GetRootObjects().front(), last);
        EXPECT_EQ(scene->GetRootObjects().back(), made);
        EXPECT_EQ(scene->Find("c" + last->name().substr(1))->transform()->parent(), last->transform());
    }
}

}  // namespace
