#include "game/ui/loading/loading_scene.hpp"

#include <string>

#include "engine/assets/asset_loader.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/application.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/services/sdk_wait.hpp"
#include "game/core/services/start_up.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool LOADING_SCENE_REGISTERED =
    engine::ComponentTypes::Register<LoadingScene>("LoadingScene");

// Why the scene didn't load, naming what is missing when it is not there at all.
std::string SceneFailure(engine::AssetLoader& loader, const char* scene) {
    if (!loader.catalogue().Locate(scene))
        return engine::Log::Format("the content folder {0} has no scene \"{1}\"",
                                   loader.catalogue().directory().string(), scene);
    return engine::Log::Format("the scene \"{0}\" failed to load", scene);
}
}  // namespace

void LoadingScene::Boot(engine::AssetLoader& loader) {
    loader.LoadScene(BOOT_SCENE).Completed([&loader](const engine::SceneHandle& load) {
        if (!load.succeeded()) StartUp::Fail(SceneFailure(loader, BOOT_SCENE));
    });
}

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
        StartUp::Fail(SceneFailure(engine.GetSystem<engine::AssetLoader>(), GAME_SCENE));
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
