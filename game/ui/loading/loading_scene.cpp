#include "game/ui/loading/loading_scene.hpp"

#include "engine/assets/asset_loader.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/core/static_resets.hpp"
#include "engine/platform/application.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/services/sdk_wait.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool LOADING_SCENE_REGISTERED =
    engine::ComponentTypes::Register<LoadingScene>("LoadingScene");
[[maybe_unused]] const bool LOADING_SCENE_RESET_REGISTERED =
    engine::StaticResets::Add("LoadingScene", &LoadingScene::ResetStatics);
}  // namespace

void LoadingScene::Awake() {
    StartSequence(BootSequence());
}

engine::Sequence LoadingScene::BootSequence() {
    engine::Engine& engine = engine::Engine::Current();
    engine::Scene* bootScene = gameObject()->scene();
    auto& application = engine.GetSystem<engine::Application>();
    engine::LoadingPriority priority = application.backgroundLoadingPriority;
    application.backgroundLoadingPriority = engine::LoadingPriority::High;

    engine::SceneHandle load = engine.GetSystem<engine::AssetLoader>().LoadScene(
        GAME_SCENE, engine::LoadSceneMode::Additive, false, GAME_SCENE_LOAD_PRIORITY);
    while (!load.isDone()) co_yield nullptr;
    if (!load.succeeded()) {
        application.backgroundLoadingPriority = priority;
        bootFailed_ = true;
        engine::Log::Error(
            engine::Log::Format("The game scene \"{0}\" failed to load; the game can't start", GAME_SCENE),
            this);
        co_return;
    }

    engine::Sequence sdk = SdkWait::WaitForSdk();
    co_yield std::move(sdk);

    load.Activate();
    while (!load.isActivated()) co_yield nullptr;
    application.backgroundLoadingPriority = priority;
    // The last step: this component goes with its scene.
    engine.UnloadScene(bootScene);
}

}  // namespace game
