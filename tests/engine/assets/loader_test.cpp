/*
 * Checks the life of a load through the asset loader: asked for, served in a frame, reported to
 * its callbacks, shared and released. The fixture puts a few small assets in the catalogue of the
 * engine's loader, and the tests advance time with Frames, since a load is never done when Load
 * returns. Later tests cover references between assets, which load along with the content that
 * names them, and the errors logged when they can't be followed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_loader.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/json_fields.hpp"
#include "support/engine_fixture.hpp"
#include "support/must.hpp"
#include "test_content.hpp"

namespace {

using assets_test::Marker;
using assets_test::Note;
using assets_test::Weapon;
using testing_support::Must;

// Gives the tests four assets of three kinds to load. Pistol names Rifle as its upgrade, so a load
// of Pistol brings in Rifle too.
class AssetLoading : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        // The base set-up comes first because the next line already asks the engine for its
        // loader.
        EngineTest::SetUp();
        loader_ = &engine_->GetSystem<engine::AssetLoader>();
        // Rifle isn't in the catalogue yet at this point. That does no harm, because the reference
        // is followed when Pistol is loaded, not when its text is added.
        Add("Pistol", "Record", R"({"type": "Weapon", "fields": {"damage": 12, "upgrade": "Rifle"}})");
        Add("Rifle", "Record", R"({"type": "Weapon", "fields": {"damage": 30}})");
        Add("Gun", "Template", R"({"components": [{"type": "Marker"}], "children": [{"name": "Barrel"}]})");
        Add("Hint", "Note", "Aim for the head");
    }
    void Add(const std::string& address, const std::string& kind, const std::string& text) {
        loader_->catalogue().AddMemory(address, kind, text);
    }
    engine::AssetLoader* loader_ = nullptr;
};

TEST_F(AssetLoading, ALoadCompletesThroughItsCallbackOnALaterFrame) {
    // Uses up frame 1 before the load is asked for, which is why the completion is expected in
    // frame 2.
    Frames(1);
    engine::AssetHandle handle = loader_->Load("Pistol");
    std::vector<long> completedIn;
    handle.Completed([&](const engine::AssetHandle& done) {
        completedIn.push_back(engine::Time::frameCount());
        EXPECT_EQ(done.Result<Weapon>()->damage, 12);
    });
    EXPECT_FALSE(handle.isDone());
    EXPECT_TRUE(completedIn.empty());
    Frames(1);
    // Comparing the whole list checks the frame and also that the callback ran just once.
    EXPECT_EQ(completedIn, std::vector<long>{2});
    ASSERT_TRUE(handle.succeeded());
    EXPECT_EQ(Must(handle.Result<Weapon>()).name(), "Pistol");
    // Once done, a new callback runs at once.
    handle.Completed([&](const engine::AssetHandle&) { completedIn.push_back(-1); });
    EXPECT_EQ(completedIn.back(), -1);
}

// Asks for a load in Start, which runs early in the frame, before the loads are served.
class Requester : public engine::Component {
  public:
    // Frames count from 1 in these tests, so 0 means "not yet".
    long askedIn = 0;
    long doneIn = 0;
    void Start() override {
        askedIn = engine::Time::frameCount();
        // The handle isn't kept, yet the load still completes. The callback captures this
        // component, so the component has to live until then.
        engine::Engine::Current().GetSystem<engine::AssetLoader>().Load("Pistol").Completed(
            [this](const engine::AssetHandle&) { doneIn = engine::Time::frameCount(); });
    }
};

// Start asks in frame 1, before that frame serves its loads, and the answer still has to wait for
// frame 2.
TEST_F(AssetLoading, ALoadAskedForEarlyInAFrameStillCompletesInALaterOne) {
    Requester& requester = Must(Create("Requester")->AddComponent<Requester>());
    Frames(1);
    EXPECT_EQ(requester.askedIn, 1);
    EXPECT_EQ(requester.doneIn, 0);
    Frames(1);
    EXPECT_EQ(requester.doneIn, 2);
}

TEST_F(AssetLoading, ALoadAskedForInsideACompletionWaitsForTheNextFrame) {
    engine::AssetHandle second;
    // The second load is asked for while the loads of frame 1 are being served. It must not join
    // that round, or a chain of such callbacks could keep a single frame busy without end.
    loader_->Load("Pistol").Completed([&](const engine::AssetHandle&) { second = loader_->Load("Rifle"); });
    Frames(1);
    ASSERT_TRUE(second.valid());
    EXPECT_FALSE(second.isDone());
    Frames(1);
    EXPECT_TRUE(second.succeeded());
}

TEST_F(AssetLoading, BadContentFailsWithALoggedErrorAndANullResult) {
    struct Case {
        const char* address;
        const char* kind;  // null: nothing at the address
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"Nowhere", nullptr, "", "No content at the address 'Nowhere'"},
        {"Broken", "Record", R"({"type": "Weapon", "fields": {)", "malformed JSON"},
        {"Stranger", "Record", R"({"type": "Spaceship"})", "unknown record type 'Spaceship'"},
        {"Flat", "Template", "[1, 2]", "a template holds one object"},
    };
    // A failed load still completes: its callback runs once, with a null result, so code that
    // waits on a load isn't left hanging.
    for (const Case& c : cases) {
        engine::Log::Clear();
        // With a null kind nothing is added, so the address stays unknown to the catalogue.
        if (c.kind) Add(c.address, c.kind, c.text);
        engine::AssetHandle handle = loader_->Load(c.address);
        int calls = 0;
        handle.Completed([&](const engine::AssetHandle& done) {
            ++calls;
            EXPECT_EQ(done.result(), nullptr);
        });
        Frames(1);
        EXPECT_EQ(calls, 1) << c.address;
        EXPECT_TRUE(handle.isDone()) << c.address;
        EXPECT_FALSE(handle.succeeded()) << c.address;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.logged)) << c.address;
        // This second message names the place of the content, so it is only expected where there
        // is content at the address.
        if (c.kind) {
            EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                              std::string("The content at the address '") + c.address +
                                                  "' (memory:" + c.address + ") couldn't be loaded"));
        }
    }
}

TEST_F(AssetLoading, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    engine::AssetHandle handle = loader_->Load("Pistol");
    bool second = false;
    // The throwing callback is added first, so the second one runs only if the exception is caught
    // around each callback and not around the whole list.
    handle.Completed([](const engine::AssetHandle&) { throw std::runtime_error("oops"); });
    handle.Completed([&](const engine::AssetHandle&) { second = true; });
    Frames(1);
    EXPECT_TRUE(second);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "A completion callback of the load of 'Pistol' failed: oops"));
}

TEST_F(AssetLoading, InitializationListsTheContentAndReportsOnALaterFrame) {
    // An address is the file name without its folder and its ".template.json", so both files claim
    // 'Crate'. The one under a/ keeps it and the one under b/ is reported.
    for (const char* file : {"a/Crate.template.json", "b/Crate.template.json"}) {
        std::filesystem::create_directories((dataDir_ / file).parent_path());
        std::ofstream(dataDir_ / file) << "{}";
    }
    // A separate loader over the test's own folder. The test calls its EarlyUpdate by hand, so it
    // decides in which frame each step happens.
    engine::AssetLoader loader(dataDir_);
    bool done = false;
    loader.Initialize([&] { done = true; });
    // Still the frame in which Initialize was called, so the report has to wait.
    loader.EarlyUpdate();
    EXPECT_FALSE(done);
    Frames(1);
    loader.EarlyUpdate();
    EXPECT_TRUE(done);
    EXPECT_TRUE(engine::Log::Contains(
        engine::LogLevel::Error,
        "b/Crate.template.json: the address 'Crate' is taken by a/Crate.template.json"));
}

TEST_F(AssetLoading, LoadsDueInOneFrameRunByPriorityThenInOrder) {
    std::vector<std::string> order;
    auto note = [&](const engine::AssetHandle& done) { order.push_back(done.address()); };
    // The priorities are 0, 5, 5 and -1. The higher number goes first and equal ones keep the
    // order of asking: Rifle before Gun at 5, then Pistol at 0 and Hint at -1.
    loader_->Load("Pistol", 0).Completed(note);
    loader_->Load("Rifle", 5).Completed(note);
    loader_->Load("Gun", 5).Completed(note);
    loader_->Load("Hint", -1).Completed(note);
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"Rifle", "Gun", "Pistol", "Hint"}));
}

TEST_F(AssetLoading, LoadsShareTheAssetWhileItIsHeldAndReleaseLetsItGo) {
    engine::AssetHandle a = loader_->Load("Rifle");
    engine::AssetHandle b = loader_->Load("Rifle");
    Frames(1);
    ASSERT_TRUE(a.succeeded() && b.succeeded());
    EXPECT_EQ(a.result(), b.result());
    // A Ref watches the object without keeping it alive, and turns false once the object is gone.
    // That makes it the probe for when the asset is really let go.
    engine::Ref<engine::Object> rifle(a.result());
    std::uint64_t firstId = Must(a.result()).instanceId();
    // The first release empties only its own handle. The asset lives on because b still holds it.
    a.Release();
    EXPECT_EQ(a.result(), nullptr);
    EXPECT_TRUE(rifle);
    b.Release();
    EXPECT_FALSE(rifle);

    engine::AssetHandle again = loader_->Load("Rifle");
    Frames(1);
    ASSERT_TRUE(again.succeeded());
    // Ids are compared, not pointers, since a new object may be placed at the memory address of
    // the old one.
    EXPECT_NE(Must(again.result()).instanceId(), firstId);

    engine::Log::Clear();
    again.Release();
    // The second release of the same handle changes nothing and is logged as a warning.
    again.Release();
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "The load of 'Rifle' was released before"));
}

TEST_F(AssetLoading, AHandleSharesItsResultBeyondItsRelease) {
    engine::AssetHandle rifle = loader_->Load("Rifle");
    engine::AssetHandle gun = loader_->Load("Gun");
    Frames(1);
    std::shared_ptr<Weapon> weapon = rifle.Shared<Weapon>();
    std::shared_ptr<engine::SceneObject> root = gun.Shared<engine::SceneObject>();
    ASSERT_NE(weapon, nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(weapon.get(), rifle.result());
    // Asking for a type that the asset isn't gives null instead of a wrongly typed pointer.
    EXPECT_EQ(rifle.Shared<Note>(), nullptr);
    rifle.Release();
    gun.Release();
    // Both handles are released by now, so the shared pointers alone keep the weapon and the
    // template alive.
    EXPECT_EQ(weapon->damage, 30);
    engine::Ref<engine::SceneObject> kept(root.get());
    EXPECT_EQ(Must(kept.get()).name(), "Gun");
    // This was the last owner of the template, so the object goes with it.
    root.reset();
    EXPECT_FALSE(kept);
}

TEST_F(AssetLoading, AReleasedLoadRunsNoCallback) {
    engine::AssetHandle handle = loader_->Load("Pistol");
    bool called = false;
    handle.Completed([&](const engine::AssetHandle&) { called = true; });
    handle.Release();
    // Two frames, one more than a load needs, so that a late callback would show as well.
    Frames(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(handle.result(), nullptr);
}

TEST_F(AssetLoading, ReferencesToAssetsLoadWithTheContentThatHoldsThem) {
    // The prefab and marker fields both name Gun: one takes the template's root object, the other
    // the Marker component on it.
    Add("Shotgun", "Record",
        R"({"type": "Weapon", "fields": {"upgrade": "Rifle", "prefab": "Gun", "marker": "Gun", "note": "Hint"}})");
    engine::AssetHandle rifle = loader_->Load("Rifle");
    engine::AssetHandle shotgun = loader_->Load("Shotgun");
    // One frame is enough for everything, because Gun and Hint load as part of Shotgun and not as
    // loads of their own that would wait for a later frame.
    Frames(1);
    Weapon& w = Must(shotgun.Result<Weapon>());
    // The reference yields the very object that the direct load of Rifle gave, not a second copy.
    EXPECT_EQ(w.upgrade.get(), rifle.result());
    EXPECT_EQ(Must(w.prefab.get()).name(), "Gun");
    EXPECT_EQ(w.marker.get(), Must(w.prefab.get()).GetComponent<Marker>());
    EXPECT_EQ(Must(w.note.get()).text, "Aim for the head");
    // The weapon keeps what it refers to alive after the direct load is released.
    rifle.Release();
    EXPECT_EQ(Must(w.upgrade.get()).damage, 30);
}

TEST_F(AssetLoading, ASharedFieldSharesTheWholeAssetAndKeepsNoAddress) {
    Add("Sling", "Record", R"({"type": "Weapon", "fields": {"heldMarker": "Gun"}})");
    engine::AssetHandle sling = loader_->Load("Sling");
    Frames(1);
    Weapon& w = Must(sling.Result<Weapon>());
    std::shared_ptr<Marker> marker = w.heldMarker;
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(Must(marker->gameObject()).name(), "Gun");
    // A plain shared pointer doesn't remember which address it came from, so the field is written
    // as null.
    EXPECT_TRUE(engine::WriteFields(w)["heldMarker"].is_null());
    // The component's pointer keeps its template alive once the record is gone.
    engine::Ref<engine::SceneObject> gun(marker->gameObject());
    engine::Ref<engine::Object> record(&w);
    // The record is destroyed here, so w must not be used after this line.
    sling.Release();
    EXPECT_FALSE(record);
    EXPECT_TRUE(gun);
    // The marker was the last thing that kept the template alive.
    marker.reset();
    EXPECT_FALSE(gun);
}

TEST_F(AssetLoading, BrokenReferencesAreLoggedWithFileAndFieldAndLeftEmpty) {
    struct Case {
        const char* field;
        const char* address;
        const char* logged;
    };
    // The five ways a reference can fail: nothing at the address, an asset of another kind, a
    // template without the wanted component, a record that names itself, and content that doesn't
    // parse.
    const Case cases[] = {
        {"upgrade", "Nowhere", "memory:Holder: fields.upgrade: no asset at the address 'Nowhere'"},
        {"upgrade", "Gun", "memory:Holder: fields.upgrade: 'Gun' is a Template, not a Record"},
        {"marker", "Bare", "memory:Holder: fields.marker: 'Bare' is not a Marker"},
        {"upgrade", "Holder",
         "memory:Holder: fields.upgrade: 'Holder' refers back to the content that refers to it"},
        {"upgrade", "Broken", "memory:Holder: fields.upgrade: 'Broken' couldn't be loaded"},
    };
    Add("Bare", "Template", R"({"name": "Bare"})");
    Add("Broken", "Record", "{");
    for (const Case& c : cases) {
        engine::Log::Clear();
        // The damage stands beside the broken reference to show that one bad field doesn't stop
        // the others from being read.
        nlohmann::json document = {{"type", "Weapon"}, {"fields", {{"damage", 3}, {c.field, c.address}}}};
        // Holder is added again under the same address in each round, and the message expected
        // there appears only if the newest text is the one loaded.
        Add("Holder", "Record", document.dump());
        engine::AssetHandle handle = loader_->Load("Holder");
        Frames(1);
        Weapon& w = Must(handle.Result<Weapon>());
        EXPECT_EQ(w.damage, 3);
        EXPECT_EQ(w.upgrade.get(), nullptr);
        EXPECT_EQ(w.marker.get(), nullptr);
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.logged)) << c.logged;
    }
}

TEST_F(AssetLoading, AddressesAreNamesThatNeverReachOutsideTheCatalogue) {
    for (const char* address :
         {"", "../content/Pistol", "/etc/passwd", "scenes/GameScene", "GameScene.scene.json"}) {
        EXPECT_EQ(loader_->catalogue().Locate(address), nullptr) << address;
    }
    // The same scene that was refused with a folder or a suffix is found by its bare name, so the
    // refusals above aren't due to missing content.
    EXPECT_NE(loader_->catalogue().Locate("GameScene"), nullptr);
}

}  // namespace
