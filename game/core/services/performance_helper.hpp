#pragma once
// Holds the physics simulation still while the loading screen covers the game, and
// applies the screen resolution again when the application comes back to the front.
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class PerformanceHelper : public engine::Component {
  public:
    // Switches the physics engine's automatic simulation on or off.
    void SetPhysicsEnabled(bool enabled);

    void Awake() override;
    void OnDestroy() override;

  private:
    void OnLoadingScreenOpened();
    void OnLoadingScreenClosing();
    void OnFocusChanged(bool hasFocus);
    void OnPauseChanged(bool paused);
    void RefreshResolution();
    engine::Sequence RefreshResolutionSequence();

    engine::SequenceHandle refreshResolution;
};

}  // namespace game
