#pragma once
// The boot scene's one component. It loads the game scene in the background without
// activating it, waits for the publisher SDK (at most SdkWait's time limit), then activates
// the game scene and unloads the boot scene, itself included. A game scene that fails to
// load fails the start (StartUp).
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"

namespace engine {
class AssetLoader;
}

namespace game {

class LoadingScene : public engine::Component {
  public:
    // The scene the game starts at, which holds this component, and the scene it brings up.
    static constexpr const char* BOOT_SCENE = "Boot";
    static constexpr const char* GAME_SCENE = "GameScene";
    static constexpr int GAME_SCENE_LOAD_PRIORITY = 100;

    // Loads the boot scene, which starts the game; one that can't be loaded fails the start.
    static void Boot(engine::AssetLoader& loader);

    // Starts the boot sequence on itself.
    void Awake() override;

  private:
    engine::Sequence BootSequence();
};

}  // namespace game
