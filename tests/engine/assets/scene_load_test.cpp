/*
 * Checks how scenes are loaded into a running engine: replacing what is there, being added beside
 * it, waiting for activation, and failing. The fixture starts each test with one object, Menu, in
 * the scene "Untitled" and offers a scene "Level" in the catalogue. The markers on the objects
 * write to a shared journal as they wake and are destroyed, and the tests compare that journal to
 * prove the order of events.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/asset_loader.hpp"
#include "support/engine_fixture.hpp"
#include "support/must.hpp"
#include "test_content.hpp"

namespace {

using assets_test::Journal;
using assets_test::Marker;
using testing_support::Must;

class SceneLoading : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The journal is shared by all tests of the program, so lines from an earlier test could
        // still be in it.
        Journal().clear();
        loader_ = &engine_->GetSystem<engine::AssetLoader>();
        // Spawner refers to an object under another root, which can only be resolved over the
        // scene as a whole. Hidden is inactive, so its marker must not wake.
        loader_->catalogue().AddMemory("Level", "Scene", R"({"roots": [
            {"name": "Spawner", "components": [{"type": "Marker", "fields": {"partner": "Exit/Door"}}]},
            {"name": "Exit", "children": [{"name": "Door", "components": [{"type": "Marker"}]}]},
            {"name": "Hidden", "active": false, "components": [{"type": "Marker"}]}
        ]})");
        Create("Menu")->AddComponent<Marker>();
        // Drops what Menu's marker wrote while it was set up, so a test sees only what its own
        // loads cause.
        Journal().clear();
    }
    bool Loaded(const std::string& name) const { return engine_->GetSceneByName(name) != nullptr; }
    engine::AssetLoader* loader_ = nullptr;
};

TEST_F(SceneLoading, ReplacingRemovesTheOldSceneBeforeTheNewOneIsCreated) {
    engine::SceneObject* kept = Create("Music");
    kept->AddComponent<Marker>();
    // Takes Music out of the reach of scene changes. It must survive the replacing below, which
    // removes Menu.
    engine_->DontDestroyOnLoad(kept);
    Journal().clear();
    engine::SceneHandle handle = loader_->LoadScene("Level", engine::LoadSceneMode::Single, true, 100);
    bool oldGoneAtCompletion = false;
    // Looks from inside the callback, because after the frame it would be too late to tell whether
    // the old scene went before or after completion.
    handle.Completed([&](const engine::SceneHandle&) { oldGoneAtCompletion = !Loaded("Untitled"); });
    EXPECT_FALSE(handle.isDone());
    Frames(1);

    ASSERT_TRUE(handle.succeeded());
    EXPECT_TRUE(oldGoneAtCompletion);
    // The order shows the old scene destroyed before the new one wakes. Music isn't listed because
    // it was kept, nor Hidden because it is inactive.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Menu destroyed", "Spawner awake", "Door awake"}));
    EXPECT_EQ(handle.scene(), engine_->activeScene());
    EXPECT_EQ(Must(handle.scene()).name(), "Level");
    EXPECT_FALSE(Loaded("Untitled"));
    EXPECT_TRUE(kept->activeInHierarchy());

    // References between the roots point at the live objects.
    engine::SceneObject& spawner = Must(engine_->Find("Spawner"));
    EXPECT_EQ(Must(spawner.GetComponent<Marker>()).partner.get(), engine_->Find("Door"));
    std::vector<std::string> roots;
    for (engine::SceneObject* root : Must(handle.scene()).GetRootObjects()) roots.push_back(root->name());
    EXPECT_EQ(roots, (std::vector<std::string>{"Spawner", "Exit", "Hidden"}));
}

TEST_F(SceneLoading, AnAddedSceneMayWaitForItsActivation) {
    // The last argument holds the activation back: the load finishes, but no object wakes and the
    // handle gives no scene yet.
    engine::SceneHandle handle = loader_->LoadScene("Level", engine::LoadSceneMode::Additive, false);
    Frames(1);
    EXPECT_TRUE(handle.isDone());
    EXPECT_FALSE(handle.isActivated());
    EXPECT_EQ(handle.scene(), nullptr);
    EXPECT_TRUE(Journal().empty());

    handle.Activate();
    // Activate is only a request, carried out in a later frame.
    EXPECT_FALSE(handle.isActivated());
    Frames(1);
    EXPECT_TRUE(handle.isActivated());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Spawner awake", "Door awake"}));
    EXPECT_TRUE(Loaded("Untitled"));
    EXPECT_TRUE(Loaded("Level"));
    // An added scene doesn't become the active one.
    EXPECT_EQ(Must(engine_->activeScene()).name(), "Untitled");
}

TEST_F(SceneLoading, EachLoadOfASceneMakesNewObjects) {
    engine::SceneHandle first = loader_->LoadScene("Level");
    Frames(1);
    engine::Ref<engine::SceneObject> spawner(engine_->Find("Spawner"));
    ASSERT_TRUE(spawner);
    Journal().clear();
    engine::SceneHandle second = loader_->LoadScene("Level");
    Frames(1);
    ASSERT_TRUE(second.succeeded());
    // The name "Spawner" exists again by now, but this reference belongs to the object of the
    // first load, which is gone.
    EXPECT_FALSE(spawner);
    EXPECT_EQ(first.scene(), nullptr);
    // Hidden is missing on both sides: its marker never woke, and it wrote nothing when destroyed
    // either.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Spawner destroyed", "Door destroyed", "Spawner awake",
                                                   "Door awake"}));
}

TEST_F(SceneLoading, AFailedLoadLeavesTheLoadedScenesAsTheyAre) {
    loader_->catalogue().AddMemory("Torn", "Scene", R"({"roots": [)");
    // Sound content of the wrong kind: a record where a scene is asked for.
    loader_->catalogue().AddMemory("Note", "Record", R"({"type": "Weapon"})");
    for (const char* address : {"Torn", "Nowhere", "Note"}) {
        engine::Log::Clear();
        engine::SceneHandle handle = loader_->LoadScene(address);
        Frames(1);
        EXPECT_TRUE(handle.isDone()) << address;
        EXPECT_FALSE(handle.succeeded()) << address;
        EXPECT_TRUE(Loaded("Untitled")) << address;
        EXPECT_TRUE(engine_->Find("Menu")) << address;
        EXPECT_GT(engine::Log::Count(engine::LogLevel::Error), 0u) << address;
    }
    // Note is the last address in the loop and the log is cleared only at the start of a round, so
    // its errors are still there.
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Error, "The content at the address 'Note' is no scene"));
}

}  // namespace
