#include "support/engine_fixture.hpp"

namespace {

using engine::Component;
using engine::LoadSceneMode;
using engine::Ref;
using engine::Scene;
using engine::SceneObject;

struct Tracked : Component {
    int* destroyed = nullptr;
    void OnDestroy() override { ++*destroyed; }
};

class SceneTest : public testing_support::EngineTest {
  protected:
    SceneObject* Tracking(Scene* scene, const std::string& name) {
        SceneObject* o = scene->CreateObject(name);
        o->AddComponent<Tracked>()->destroyed = &destroyed;
        return o;
    }
    int destroyed = 0;
};

TEST_F(SceneTest, LoadingASceneAloneReplacesTheLoadedScenesButNotThePersistentOnes) {
    Scene* first = engine_->activeScene();
    Ref<SceneObject> level = Tracking(first, "level");
    Ref<SceneObject> extra = Tracking(engine_->LoadScene("Extra", LoadSceneMode::Additive), "extra");
    SceneObject* keeper = Tracking(first, "keeper");
    Create("child", keeper->transform());
    engine_->DontDestroyOnLoad(keeper);
    EXPECT_EQ(engine_->activeScene(), first);  // additive loading leaves the active scene

    Scene* game = engine_->LoadScene("GameScene");
    EXPECT_EQ(engine_->activeScene(), game);
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(level);
    EXPECT_FALSE(extra);
    EXPECT_EQ(engine_->GetSceneByName("Extra"), nullptr);
    EXPECT_EQ(engine_->Find("keeper"), keeper);
    EXPECT_EQ(keeper->transform()->GetChild(0)->gameObject()->scene(), engine_->persistentScene());
    EXPECT_EQ(Create("new")->scene(), game);
    Frames(1);
}

TEST_F(SceneTest, UnloadingTheActiveSceneFromAnUpdateIsSafe) {
    struct Unloader : Component {
        std::string* seen = nullptr;
        void Update() override {
            Scene* scene = gameObject()->scene();
            engine::Engine::Current().LoadScene("Next");
            // The old scene and this object stay readable until the frame ends.
            *seen = scene->name() + "/" + gameObject()->name();
            // A late object in the old scene goes with it, without dangling in the frame loop.
            scene->CreateObject("late")->AddComponent<Tracked>();
        }
    };
    std::string seen;
    Create("u")->AddComponent<Unloader>()->seen = &seen;
    Frames(3);
    EXPECT_EQ(seen, "Untitled/u");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "unloaded scene 'Untitled'"));
    EXPECT_EQ(engine_->activeScene()->name(), "Next");
    EXPECT_EQ(engine_->scenes().size(), 2u);  // "Next" and the persistent scene
}

TEST_F(SceneTest, FindsActiveObjectsAcrossScenes) {
    SceneObject* hidden = Create("target");
    hidden->SetActive(false);
    SceneObject* other = engine_->LoadScene("Other", LoadSceneMode::Additive)->CreateObject("target");
    EXPECT_EQ(engine_->Find("target"), other);
    EXPECT_EQ(engine_->activeScene()->Find("target"), hidden);  // a scene's own search sees inactive ones
    Tracked* t = other->AddComponent<Tracked>();
    t->destroyed = &destroyed;
    hidden->AddComponent<Tracked>()->destroyed = &destroyed;
    EXPECT_EQ(engine_->FindObjectOfType<Tracked>(), t);
    EXPECT_EQ(engine_->FindObjectsOfType<Tracked>(true).size(), 2u);
}

}  // namespace
