#include <functional>

#include "engine/core/time.hpp"

#include "support/engine_fixture.hpp"

namespace {

using engine::Component;
using engine::Ref;
using engine::SceneObject;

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
    EXPECT_EQ(engine_->activeScene()->objectCount(), 1u);
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsObject) {
    SceneObject* o = Create("o");
    Ref<Marker> marker = o->AddComponent<Marker>();
    engine::Destroy(marker.get());
    EXPECT_TRUE(marker);
    Frames(1);
    EXPECT_FALSE(marker);
    EXPECT_EQ(o->GetComponent<Marker>(), nullptr);
    EXPECT_FALSE(o->isDestroyed());
}

TEST_F(DestroyTest, DelayedDestroyWaitsForScaledTime) {
    Ref<SceneObject> o = Create("o");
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
    EXPECT_EQ(parent->transform()->childCount(), 0);
    Frames(1);
}

TEST_F(DestroyTest, DestroyFromDestroyCallbacksRunsInTheSamePass) {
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
    engine::Destroy(o->transform());
    Frames(1);
    EXPECT_FALSE(o->isDestroyed());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "transform can't be destroyed"));
}

}  // namespace
