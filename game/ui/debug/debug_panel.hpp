#pragma once
// The developer panel under the UI root: opened from the loading, pause and settings
// screens in a debug build or when the remote configuration allows it, it can freeze time
// while open. Its frame (run by GameUI) reads the panel shortcut and keeps the frame-rate
// and level-timer texts. Its static flags are read across the game.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class DebugPanel : public engine::Component {
  public:
    // The panel is open; the touch controls take no taps meanwhile.
    static inline bool isPanelOpened = false;
    // Gear pickups store no melee weapons while set.
    static inline bool isMeleeOnlyMode = false;
    // The movement joystick stays hidden while set.
    static inline bool joystickUIDisabled = false;
    // The overlay texts are shown; they keep their values across scene loads.
    static inline bool fpsEnabled = false;
    static inline bool timerEnabled = false;

    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::SceneObject> popups;
    engine::Ref<engine::Text> fpsText;
    engine::Ref<engine::Text> timerText;

    // Game time at which play began; 0 while no level runs (set by the game flow).
    float timerStartTime = 0.0f;
    bool panelEnabled = false;
    float fpsDeltaTime = 0.0f;
    float prevTimeScale = 1.0f;

    void Describe(engine::Fields& f) override;
    // Hides the panel and the pop-ups, shows the overlay texts by their flags, clears the
    // open and melee-only flags.
    void Awake() override;

    // True when neither a debug build nor the remote flag allows the panel.
    static bool CantBeEnabled();
    void OpenPanel(bool pauseTime);
    void ClosePanel();
    void SetPanelActive(bool active, bool pauseTime);
    // Switches on the UI root's audio debug panel, when there is one.
    void OpenAudioDebugPanel();
    // Once a frame, from the UI root.
    void DebugUpdate();

    // Back to the process-start flags (test fixtures).
    static void ResetStatics();
};

}  // namespace game
