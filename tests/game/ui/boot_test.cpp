#include "game/ui/loading/loading_scene.hpp"

#include <string>

#include "engine/assets/asset_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/application.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "game/core/services/sdk_wait.hpp"
#include "game/core/services/start_up.hpp"
#include "support/game/content_fixture.hpp"

namespace {

using engine::LoadingPriority;

// The boot scene and a game scene held in memory; the SDK reports initialised after the
// test's delay of real time.
class BootTest : public testing_support::ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        loader().catalogue().AddMemory(
            "Boot", "Scene", R"({"roots": [{"name": "Boot", "components": [{"type": "LoadingScene"}]}]})");
    }

    void AddGameScene() {
        loader().catalogue().AddMemory("GameScene", "Scene", R"({"roots": [{"name": "Level"}]})");
    }

    void SdkReadyAfter(double seconds) {
        engine::SdkScript script;
        script.initializationDelay = seconds;
        sdk().SetScript(script);
    }

    void Boot() { game::LoadingScene::Boot(loader()); }

    engine::QuorvKit& sdk() { return engine_->GetSystem<engine::QuorvKit>(); }
    LoadingPriority priority() { return engine_->GetSystem<engine::Application>().backgroundLoadingPriority; }
    bool Has(const char* scene) { return engine_->GetSceneByName(scene) != nullptr; }
    bool GameSceneActive() {
        engine::Scene* game = engine_->GetSceneByName("GameScene");
        return game && !game->GetRootObjects().empty();
    }
};

TEST_F(BootTest, LoadsTheGameSceneHiddenWaitsForTheSdkThenActivatesItAndLeaves) {
    AddGameScene();
    SdkReadyAfter(1.0);
    Boot();
    Frames(5);
    EXPECT_EQ(priority(), LoadingPriority::High);
    EXPECT_TRUE(Has("Boot"));
    EXPECT_FALSE(GameSceneActive()) << "loaded, not activated, while the SDK is not ready";

    Frames(60);
    EXPECT_FALSE(Has("Boot"));
    EXPECT_TRUE(GameSceneActive());
    EXPECT_EQ(priority(), LoadingPriority::BelowNormal);
    EXPECT_EQ(engine_->activeScene(), engine_->GetSceneByName("GameScene"));
    EXPECT_FALSE(game::StartUp::failed());
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Warning, "not initialised"));
}

TEST_F(BootTest, ANeverReadySdkEndsTheWaitAtTheTimeLimitWithAWarning) {
    AddGameScene();
    SdkReadyAfter(1e9);
    game::SdkWait::SetTimeLimit(2.0f);
    Boot();
    Frames(100);
    EXPECT_TRUE(Has("Boot")) << "still waiting after 1.7 s";
    Frames(30);
    EXPECT_FALSE(Has("Boot"));
    EXPECT_TRUE(GameSceneActive());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "not initialised after 2 s"));
}

TEST_F(BootTest, TheDefaultTimeLimitIsTenSeconds) {
    AddGameScene();
    SdkReadyAfter(1e9);
    Boot();
    Frames(590);
    EXPECT_TRUE(Has("Boot"));
    Frames(20);
    EXPECT_FALSE(Has("Boot"));
}

TEST_F(BootTest, AGameSceneThatFailsToLoadFailsTheStart) {
    loader().catalogue().AddMemory("GameScene", "Scene", "{\"roots\": [");
    SdkReadyAfter(0.0);
    Boot();
    Frames(10);
    EXPECT_EQ(game::StartUp::reason(), "the scene \"GameScene\" failed to load");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "The game can't start: the scene \"GameScene\" failed to load"));
    EXPECT_EQ(priority(), LoadingPriority::BelowNormal);
    EXPECT_TRUE(Has("Boot")) << "nothing to hand over to";
}

}  // namespace
