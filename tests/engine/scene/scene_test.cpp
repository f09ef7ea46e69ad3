#include <functional>
#include <string>
#include <vector>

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

struct OnDestroyCall : Component {
    std::function<void()> call;
    void OnDestroy() override { call(); }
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

struct ParentCase {
    const char* name;
    bool parentElsewhere;  // the parent lies in another loaded scene
    bool parentActive;
    bool parentDestroyed;  // its destruction is under way
};

// An object made under a parent lands in the parent's scene as its last child and is
// never listed as a root; under a parent being destroyed it stays a root, with an error.
TEST_F(SceneTest, AnObjectMadeUnderAParentIsNeverARoot) {
    const ParentCase cases[] = {
        {"parent here", false, true, false},
        {"parent in another scene", true, true, false},
        {"inactive parent", false, false, false},
        {"parent being destroyed", false, true, true},
    };
    for (const ParentCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::Clear();
        Scene* here = engine_->LoadScene("here");
        Scene* there = engine_->LoadScene("there", LoadSceneMode::Additive);
        SceneObject* parent = (c.parentElsewhere ? there : here)->CreateObject("parent");
        here->CreateObject("sibling", parent->transform());
        parent->SetActive(c.parentActive);
        if (c.parentDestroyed) {
            struct MakesChildOnDestroy : Component {
                Scene* scene = nullptr;
                SceneObject** made = nullptr;
                void OnDestroy() override { *made = scene->CreateObject("child", gameObject()->transform()); }
            };
            SceneObject* made = nullptr;
            auto* maker = parent->AddComponent<MakesChildOnDestroy>();
            maker->scene = here;
            maker->made = &made;
            engine::DestroyImmediate(parent);
            ASSERT_NE(made, nullptr);
            EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "child of a destroyed object"));
            EXPECT_EQ(made->transform()->parent(), nullptr);
            EXPECT_EQ(here->GetRootObjects().back(), made);
            continue;
        }
        Scene* home = parent->scene();
        std::size_t hereCount = here->objectCount(), thereCount = there->objectCount();
        SceneObject* child = here->CreateObject("child", parent->transform());
        Tracked* tracked = child->AddComponent<Tracked>();
        tracked->destroyed = &destroyed;
        EXPECT_EQ(child->scene(), home);
        EXPECT_EQ(here->objectCount() + there->objectCount(), hereCount + thereCount + 1);
        EXPECT_EQ(there->objectCount(), thereCount + (c.parentElsewhere ? 1u : 0u));
        EXPECT_EQ(parent->transform()->GetChild(parent->transform()->childCount() - 1), child->transform());
        for (Scene* scene : {here, there}) {
            for (SceneObject* root : scene->GetRootObjects()) EXPECT_NE(root, child);
        }
        EXPECT_EQ(child->activeInHierarchy(), c.parentActive);
        EXPECT_EQ(tracked->hasAwoken(), c.parentActive);
        parent->SetActive(true);
        EXPECT_TRUE(tracked->hasAwoken());
    }
}

// Unloading a large scene destroys every object once and leaves the other scenes alone.
TEST_F(SceneTest, UnloadingALargeSceneDestroysAllOfItOnce) {
    constexpr int ROOTS = 20000;
    Scene* level = engine_->LoadScene("level", LoadSceneMode::Additive);
    SceneObject* stays = Tracking(engine_->activeScene(), "stays");
    for (int i = 0; i < ROOTS; ++i) {
        SceneObject* root = Tracking(level, "root");
        level->CreateObject("child", root->transform())->AddComponent<Tracked>()->destroyed = &destroyed;
    }
    engine_->UnloadScene(level);
    EXPECT_EQ(destroyed, 2 * ROOTS);
    EXPECT_EQ(level->objectCount(), 0u);
    EXPECT_TRUE(level->GetRootObjects().empty());
    EXPECT_EQ(engine_->activeScene()->GetRootObjects(), std::vector<SceneObject*>{stays});
    Frames(1);
    EXPECT_EQ(engine_->GetSceneByName("level"), nullptr);
    EXPECT_EQ(destroyed, 2 * ROOTS);
}

// An object made in an unloading scene by one of its callbacks goes with it.
TEST_F(SceneTest, UnloadingTakesWhatItsCallbacksMakeInTheScene) {
    Scene* level = engine_->LoadScene("level", LoadSceneMode::Additive);
    for (int i = 0; i < 8; ++i) Tracking(level, "root");
    level->CreateObject("child", level->GetRootObjects().back()->transform());
    level->GetRootObjects().front()->AddComponent<OnDestroyCall>()->call = [this, level] {
        Tracking(level, "late");
    };
    engine_->UnloadScene(level);
    EXPECT_EQ(level->objectCount(), 0u);
    EXPECT_TRUE(level->GetRootObjects().empty());
    EXPECT_EQ(destroyed, 9);  // the roots and the one made late
    Frames(1);
}

struct UpdateCount : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

// Loads "next" from one of its destroy callbacks and makes an object there.
struct LoadsNext : Component {
    bool inOnDisable = false;
    Ref<UpdateCount> made;
    void OnDisable() override {
        if (inOnDisable) Load();
    }
    void OnDestroy() override {
        if (!inOnDisable) Load();
    }
    void Load() {
        made = engine::Engine::Current().LoadScene("next")->CreateObject("made")->AddComponent<UpdateCount>();
    }
};

struct LoadDuringUnloadCase {
    const char* name;
    bool inOnDisable;
    bool byLoad;  // the scene goes by a load of "other" (else it is unloaded alone)
};

// A scene loaded by a callback of a scene being unloaded waits for that unload: the objects
// that unload's later callbacks make still go with it, then the load replaces the scenes
// loaded when it was asked for, and the frame goes on.
TEST_F(SceneTest, ALoadAskedForDuringAnUnloadWaitsForIt) {
    const LoadDuringUnloadCase cases[] = {
        {"unloaded, in OnDestroy", false, false},
        {"unloaded, in OnDisable", true, false},
        {"replaced by a load, in OnDestroy", false, true},
        {"replaced by a load, in OnDisable", true, true},
    };
    for (const LoadDuringUnloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::Clear();
        destroyed = 0;
        Scene* level = engine_->LoadScene("level");
        engine_->LoadScene("extra", LoadSceneMode::Additive);
        Tracking(level, "first");
        auto* loader = level->CreateObject("loader")->AddComponent<LoadsNext>();
        loader->inOnDisable = c.inOnDisable;
        std::string activeSeen;
        level->CreateObject("later")->AddComponent<OnDestroyCall>()->call = [&] {
            activeSeen = engine_->activeScene()->name();
            Tracking(engine_->activeScene(), "late");
        };
        if (c.byLoad) {
            engine_->LoadScene("other");
        } else {
            engine_->UnloadScene(level);
        }
        EXPECT_EQ(activeSeen, "level");
        EXPECT_EQ(destroyed, 2);  // the first and the late one, each once
        EXPECT_EQ(engine_->GetSceneByName("level"), nullptr);
        EXPECT_EQ(engine_->GetSceneByName("extra"), nullptr);  // loaded when "next" was asked for
        Ref<UpdateCount> made = loader->made;                  // the loader is freed with the frame
        ASSERT_TRUE(made);
        EXPECT_EQ(engine_->GetSceneByName("next"), made->gameObject()->scene());
        EXPECT_EQ(engine_->activeScene()->name(), c.byLoad ? "other" : "next");
        Frames(2);
        EXPECT_EQ(made->updates, 2);
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
    }
}

}  // namespace
