/*
 * Checks how AssetManager loads, shares, unloads and spawns assets, with the frames run by hand. A
 * request for an asset that is not cached returns before the asset is there, and its callback runs
 * on a later frame; a cached asset is delivered inside the call. That is why the tests look at
 * their results both before and after Frames. The callbacks write to locals of the test, which
 * tell whether, when and with what they were called. The fixture provides a record, ChunkA, and a
 * template, Wheel, whose Spinner component shows that template fields reach a spawned instance;
 * Spinner also serves as a host for sequences.
 */
#include <gtest/gtest.h>

#include "engine/content/component_types.hpp"
#include "game/core/records/pattern_data.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/event_manager.hpp"
#include "support/game/content_fixture.hpp"
#include "support/must.hpp"

namespace game {
namespace {

using nlohmann::json;
using testing_support::Must;

class Spinner : public engine::Component {
  public:
    float speed = 0.0f;
    // The base describes its fields first, then speed is added. The text "speed" is the key under
    // which the template gives the value, so the two must agree.
    void Describe(engine::Fields& f) override {
        Component::Describe(f);
        f("speed", speed);
    }
};
// The initialiser runs before the tests start, so the type is known when Wheel is built. The
// variable exists only to make that call, and "TestSpinner" must match the "type" in the template.
[[maybe_unused]] const bool SPINNER = engine::ComponentTypes::Register<Spinner>("TestSpinner");

class AssetManagerLoading : public testing_support::ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        AddRecord("ChunkA", "PatternData", {{"weight", 3}});
        // The nested braces spell {"components": [{"type": "TestSpinner", "fields": {"speed":
        // 4}}]}; one pair of them is the array with its single component.
        AddTemplate("Wheel", {{"components", {{{"type", "TestSpinner"}, {"fields", {{"speed", 4}}}}}}});
    }

    // Runs frames until the flag is set, at most a few.
    void FramesUntil(const bool& flag) {
        for (int i = 0; i < 5 && !flag; ++i) Frames(1);
    }
};

TEST_F(AssetManagerLoading, AnUnknownAddressLogsAndCallsNothing) {
    bool called = false;
    // An address that cannot be resolved gives false and a log entry, and the callback is dropped.
    // This differs from a load that starts and fails, which calls back with null.
    EXPECT_FALSE(AssetManager::LoadAsset<PatternData>("Nowhere", [&](auto) { called = true; }));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Invalid asset key specified (Nowhere)"));

    engine::Log::Clear();
    // A default-made reference has an empty address, hence the empty brackets in the message.
    EXPECT_FALSE(
        AssetManager::LoadAsset<PatternData>(engine::AssetRef<PatternData>(), [&](auto) { called = true; }));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Invalid asset reference specified ()"));

    engine::Log::Clear();
    AssetManager::UnloadAsset("");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Invalid asset key specified ()"));
    engine::Log::Clear();
    // With false as the second argument, an address that is not found is passed over without a
    // message.
    AssetManager::UnloadAsset("", false);
    EXPECT_TRUE(engine::Log::Messages().empty());
    // Gives a late callback the chance to run before the flag is checked.
    Frames(2);
    EXPECT_FALSE(called);
}

TEST_F(AssetManagerLoading, ACachedAssetIsDeliveredInsideTheCall) {
    std::shared_ptr<PatternData> first;
    // True means that the request was accepted, not that the asset is there.
    ASSERT_TRUE(AssetManager::LoadAsset<PatternData>("ChunkA", [&](auto loaded) { first = loaded; }));
    EXPECT_FALSE(first);  // loads complete on a later frame
    Frames(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->weight, 3.0f);

    std::shared_ptr<PatternData> again;
    // No frame runs before the check, so only a delivery inside the call can have set the pointer.
    // It is the same object as before, not a second copy.
    AssetManager::LoadAsset<PatternData>("ChunkA", [&](auto loaded) { again = loaded; });
    EXPECT_EQ(again, first);
}

TEST_F(AssetManagerLoading, RequestsOfOneFrameShareOneLoad) {
    std::vector<std::shared_ptr<PatternData>> delivered;
    engine::SceneObject& host = Must(Create("Host"));
    auto* component = host.AddComponent<Spinner>();
    // Both sequences start before a frame runs, so the second request arrives while the first load
    // is still under way.
    component->StartSequence(AssetManager::LoadAssetAsync<PatternData>(
                                 "ChunkA", [&](auto loaded) { delivered.push_back(loaded); }),
                             component);
    component->StartSequence(AssetManager::LoadAssetAsync<PatternData>(
                                 "ChunkA", [&](auto loaded) { delivered.push_back(loaded); }),
                             component);
    Frames(2);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_TRUE(delivered[0]);
    EXPECT_EQ(delivered[0], delivered[1]);
    // One cached load: the first unload releases it, the second finds nothing.
    auto location = AssetManager::AssetAddressToLocation("ChunkA");
    // Requests are not counted: two were made, yet a single unload is enough. Code that shares an
    // asset cannot rely on its own request to keep it cached.
    EXPECT_TRUE(AssetManager::UnloadAsset(location));
    EXPECT_FALSE(AssetManager::UnloadAsset(location));
}

TEST_F(AssetManagerLoading, TheSequenceEndsOnceDelivered) {
    bool delivered = false;
    bool ended = false;
    // A static function with parameters instead of a lambda with captures: a coroutine keeps its
    // parameters in its own frame, while captures stay in the lambda object, which may be gone
    // when the coroutine resumes. The flag behind the pointer must outlive the sequence.
    struct Runner {
        static engine::Sequence Run(engine::Sequence load, bool* ended) {
            // Waits for the inner sequence, so the flag on the next line is set only once the load
            // has ended.
            co_yield std::move(load);
            *ended = true;
        }
    };
    engine::SceneObject& host = Must(Create("Host"));
    auto* component = host.AddComponent<Spinner>();
    component->StartSequence(
        Runner::Run(AssetManager::LoadAssetAsync<PatternData>("ChunkA", [&](auto) { delivered = true; }),
                    &ended),
        component);
    EXPECT_FALSE(ended);
    Frames(1);
    EXPECT_TRUE(delivered);
    EXPECT_TRUE(ended);

    // Delivered inside the first step from the cache: the sequence still waits a frame.
    ended = false;
    // The callback may be null, for a caller that wants the asset loaded but does not need it
    // handed over.
    component->StartSequence(
        Runner::Run(AssetManager::LoadAssetAsync<PatternData>("ChunkA", nullptr), &ended), component);
    EXPECT_FALSE(ended);
    Frames(1);
    EXPECT_TRUE(ended);

    bool unresolvedEnded = false;
    // With nothing to wait for, the sequence ends within StartSequence itself, and no frame is
    // needed before the check.
    component->StartSequence(
        Runner::Run(AssetManager::LoadAssetAsync<PatternData>("Nowhere", nullptr), &unresolvedEnded),
        component);
    EXPECT_TRUE(unresolvedEnded);
}

TEST_F(AssetManagerLoading, AWrongTypeIsDeliveredAsNull) {
    bool called = false;
    // ChunkA is a PatternData, so asking for a SceneObject finds an asset of another type. The
    // callback still runs, with null, so callbacks have to test what they get.
    AssetManager::LoadAsset<engine::SceneObject>("ChunkA", [&](auto loaded) {
        called = true;
        EXPECT_EQ(loaded, nullptr);
    });
    Frames(1);
    EXPECT_TRUE(called);
}

TEST_F(AssetManagerLoading, AnUnloadedAddressLoadsAfresh) {
    // Keeps the id rather than the pointer: holding the pointer would keep the first object alive,
    // and once it is freed a new object could get the same address.
    std::uint64_t firstId = 0;
    AssetManager::LoadAsset<PatternData>("ChunkA",
                                         [&](auto loaded) { firstId = Must(loaded.get()).instanceId(); });
    Frames(1);
    ASSERT_NE(firstId, 0u);

    AssetManager::UnloadAsset("ChunkA");
    std::shared_ptr<PatternData> second;
    AssetManager::LoadAsset<PatternData>("ChunkA", [&](auto loaded) { second = loaded; });
    // Still null right after the call, which shows that the cache no longer had the asset and a
    // real load began.
    EXPECT_FALSE(second);
    Frames(1);
    ASSERT_TRUE(second);
    EXPECT_NE(second->instanceId(), firstId);

    AssetManager::UnloadAllAssets();
    // False, since nothing is left to unload at this address.
    EXPECT_FALSE(AssetManager::UnloadAsset(AssetManager::AssetAddressToLocation("ChunkA")));
}

TEST_F(AssetManagerLoading, AFailedLoadIsDeliveredThenTriedAgain) {
    // The JSON breaks off after "type", so the address is known and the request is accepted, but
    // the load fails.
    loader().catalogue().AddMemory("Broken", "Record", "{\"type\": ");
    int failures = 0;
    bool waitingToo = false;
    AssetManager::LoadAsset<PatternData>("Broken", [&](auto loaded) { failures += loaded ? 0 : 1; });
    // Joins the load begun by the line above; each waiting request gets its own null.
    AssetManager::LoadAsset<PatternData>("Broken", [&](auto loaded) { waitingToo = !loaded; });
    Frames(1);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(waitingToo);

    // Puts a good record under the same address. The failure was not cached, so the next request
    // reads the new content and gets weight 7.
    AddRecord("Broken", "PatternData", {{"weight", 7}});
    std::shared_ptr<PatternData> retried;
    AssetManager::LoadAsset<PatternData>("Broken", [&](auto loaded) { retried = loaded; });
    Frames(1);
    ASSERT_TRUE(retried);
    EXPECT_EQ(retried->weight, 7.0f);
}

TEST_F(AssetManagerLoading, SpawnedInstancesReachTheirCallbacks) {
    engine::SceneObject& parent = Must(Create("Parent"));
    engine::SceneObject* instance = nullptr;
    Spinner* spinner = nullptr;
    bool objectCalled = false;
    bool missingCalled = false;
    AssetManager::SpawnAsset<engine::SceneObject>("Wheel", engine::Vector3(1, 2, 3),
                                                  engine::Quaternion(1, 0, 0, 0), parent.transform(),
                                                  [&](engine::SceneObject* made) { instance = made; });
    // Here the template is reached through the prefab reference of a record and not by its address
    // as text.
    AddRecord("Rider", "PawnData", {{"prefab", "Wheel"}});
    auto rider = Load<PawnData>("Rider");
    ASSERT_TRUE(rider);
    // Asking for a component type delivers that component of the new instance. The last argument,
    // true, leaves the instance inactive; the first spawn goes without it and is active.
    AssetManager::SpawnAsset<Spinner>(
        rider->prefab, nullptr, [&](Spinner* made) { spinner = made; }, true);
    // For the type engine::Object the callback runs with null, unlike the next call, whose
    // callback does not run at all.
    AssetManager::SpawnAsset<engine::Object>("Wheel", nullptr, [&](engine::Object* made) {
        objectCalled = true;
        EXPECT_EQ(made, nullptr);
    });
    // The template has no such component, so an error is logged and there is nothing to deliver.
    AssetManager::SpawnAsset<AssetManager>("Wheel", nullptr, [&](AssetManager*) { missingCalled = true; });
    Frames(1);

    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->transform()->parent(), parent.transform());
    EXPECT_EQ(instance->transform()->position(), engine::Vector3(1, 2, 3));
    EXPECT_TRUE(instance->activeSelf());
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->speed, 4.0f);
    EXPECT_FALSE(spinner->gameObject()->activeSelf());
    EXPECT_TRUE(objectCalled);
    EXPECT_FALSE(missingCalled);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "has no AssetManager"));
}

TEST_F(AssetManagerLoading, SpawningNeedsATemplateAndALiveParent) {
    bool called = false;
    // ChunkA is an asset but only a record, so there is nothing to make an instance of.
    AssetManager::SpawnAsset<engine::SceneObject>("ChunkA", nullptr, [&](auto) { called = true; });
    engine::SceneObject* parent = Create("Parent");
    // The parent is alive when the spawn is requested and gone when the load completes, so it has
    // to be checked at delivery. This logs a warning, while the wrong kind of asset logs an error.
    AssetManager::SpawnAsset<engine::SceneObject>("Wheel", Must(parent).transform(),
                                                  [&](auto) { called = true; });
    engine::DestroyImmediate(parent);
    Frames(1);
    EXPECT_FALSE(called);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "ChunkA is no template"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "The parent for Wheel is gone"));
}

TEST_F(AssetManagerLoading, InitializeReportsTheAssetsReadyAtEveryCall) {
    engine::SceneObject& holder = Must(Create("Assets"));
    AssetManager& manager = Must(holder.AddComponent<AssetManager>());
    EXPECT_EQ(AssetManager::I, &manager);
    int raised = 0;
    auto count = [&] { ++raised; };
    EventManager::assetsInitializedEvent().Add(count);
    manager.Initialize();
    EXPECT_TRUE(AssetManager::initializationStarted());
    // Started and finished are separate states: the call returns at once, and the event comes with
    // a later frame.
    EXPECT_FALSE(AssetManager::initialized());
    manager.Initialize();  // already started: nothing new
    Frames(1);
    EXPECT_TRUE(AssetManager::initialized());
    // The two calls made before the assets were ready lead to one event together.
    EXPECT_EQ(raised, 1);
    manager.Initialize();  // from now on, at once
    EXPECT_EQ(raised, 2);

    // A second manager (the next load of the game scene brings one) removes itself.
    engine::SceneObject& copy = Must(Create("Assets"));
    copy.AddComponent<AssetManager>();
    // The frame gives the second manager time to go.
    Frames(1);
    EXPECT_EQ(AssetManager::I, &manager);
    // Finding the first holder by a name both objects had shows that the newcomer gave way and not
    // the one in use.
    EXPECT_EQ(engine_->Find("Assets"), &holder);
}

}  // namespace
}  // namespace game
