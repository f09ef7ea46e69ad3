#pragma once
// The boot scene's one component. It loads the game scene in the background without
// activating it, waits for the publisher SDK (at most SdkWait's time limit), then activates
// the game scene and unloads the boot scene, itself included. A game scene that fails to
// load is logged as an error and marked, so that a headless run can end with a failure.
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class LoadingScene : public engine::Component {
  public:
    static constexpr const char* GAME_SCENE = "GameScene";
    static constexpr int GAME_SCENE_LOAD_PRIORITY = 100;

    // Starts the boot sequence on itself.
    void Awake() override;

    // The game scene failed to load in this process.
    static bool bootFailed() { return bootFailed_; }
    static void ResetStatics() { bootFailed_ = false; }

  private:
    engine::Sequence BootSequence();

    static inline bool bootFailed_ = false;
};

}  // namespace game
