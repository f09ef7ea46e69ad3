#pragma once
// The developer panel under the UI root: opened from the loading, pause and settings
// screens in a debug build or when the remote configuration allows it, it can freeze time
// while open. Its frame (run by GameUI) reads the keyboard shortcuts and keeps the
// frame-rate and level-timer texts; its buttons and shortcuts jump between levels and
// environments, restart or finish the level, kill enemies, cycle weapons, grant rewards and
// reset the saves. Its static flags are read across the game.
#include <string>

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class Pattern;

class DebugPanel : public engine::Component {
  public:
    static constexpr float DEFAULT_FAST_FORWARD_TIME_SCALE = 3.0f;
    static constexpr int GEMS_AMOUNT = 5000;
    static constexpr const char* GAME_VERSION_PREFIX = "Game Version - ";

    // The panel is open; the touch controls take no taps meanwhile.
    static inline bool isPanelOpened = false;
    // Gear pickups store no melee weapons while set.
    static inline bool isMeleeOnlyMode = false;
    // The movement joystick stays hidden while set.
    static inline bool joystickUIDisabled = false;
    // The overlay texts are shown; they keep their values across scene loads.
    static inline bool fpsEnabled = false;
    static inline bool timerEnabled = false;
    static inline bool infoEnabled = false;
    // The player is invulnerable.
    static inline bool godModeEnabled = false;
    // Whether this build is a debug build; a test plays a release build by clearing it.
    static bool debugBuild;

    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::SceneObject> popups;
    engine::Ref<engine::SceneObject> skipToLevelWindow;
    engine::Ref<engine::Text> gameVersionText;
    engine::Ref<engine::Text> fpsText;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Text> skipToLevelLevelNumberText;
    float fastForwardTimeScale = DEFAULT_FAST_FORWARD_TIME_SCALE;

    // Game time at which play began; 0 while no level runs (set by the game flow).
    float timerStartTime = 0.0f;
    bool panelEnabled = false;
    bool fastForwardEnabled = false;
    float fpsDeltaTime = 0.0f;
    float prevTimeScale = 1.0f;
    int skipToLevelWindowLevelNumber = 0;  // a level index

    void Describe(engine::Fields& f) override;
    // Hides the panel and the pop-ups, shows the overlay texts by their flags, clears the
    // open and melee-only flags.
    void Awake() override;
    // Shows the version line when the panel can be enabled; listens to the level's
    // current pattern for the information line.
    void Start() override;
    void OnDestroy() override;

    // True when neither a debug build nor the remote flag allows the panel.
    static bool CantBeEnabled();
    void OpenPanel(bool pauseTime);
    void ClosePanel();
    void SetPanelActive(bool active, bool pauseTime);
    // Opens the panel with time frozen, or closes it.
    void TogglePanel();
    // Once a frame, from the UI root: at most one shortcut (only when the panel can be
    // enabled), then the overlay texts.
    void DebugUpdate();

    // ---- actions (buttons and shortcuts)
    void RestartLevel();
    void FinishLevel();
    void NextLevel();
    void PreviousLevel();
    // To the first level of the next environment run, or the last of the previous one.
    void NextEnvironment();
    void PreviousEnvironment();
    void ResetAll();
    // The three save records back to their defaults, each saved.
    static void ResetAllSettings();
    void ToggleFastForward();
    void ToggleUI();
    // Logs the current level's pattern records joined by ";", a level string for the
    // designer's override.
    void LogCurrentLevelString();
    // Every pawn but the player below the current pattern, inactive ones included.
    void KillCurrentPatternEnemies();
    void ToggleGodMode();
    void Suicide();
    void PrevMeleeWeapon();
    void NextMeleeWeapon();
    void PrevRangedWeapon();
    void NextRangedWeapon();
    // The mystery-box screen with the reward of a rank-up; the saved rank goes up by one.
    void MysteryReward();
    void ToggleFPS();
    void ToggleTimer();
    void ToggleInfo();
    void AddGems();
    void UnlockAllItems();
    void ToggleJoystickUI();
    void MeleeOnly();
    void OpenSkipToLevelWindow();
    void PrevLevelSkipToLevelWindow();
    void NextLevelSkipToLevelWindow();
    void GoToLevelSkipToLevelWindow();
    void CloseSkipToLevelWindow();
    void ClosePopups();
    // Switches on the UI root's audio debug panel, when there is one.
    void OpenAudioDebugPanel();

    // The information line: the pattern record's name.
    void ShowPatternInfo(const Pattern& pattern);
    // "{0:0}.{1:000}": whole seconds, then the milliseconds.
    static std::string TimerText(float elapsedSeconds);

    // Back to the process-start flags (test fixtures).
    static void ResetStatics();

  private:
    // Shortcuts act only when the panel can be enabled: in a release build without the
    // remote flag a player's key presses must not reach the developer actions.
    void ReadShortcuts();
    void RefreshSkipToLevelText();
};

}  // namespace game
