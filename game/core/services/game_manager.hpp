#pragma once
// The game flow's scene service: the one GameManager of the game scene and the state the
// game is in. Each state opens its screen and selects its camera; the manager brings the
// scene up (its load sequence), starts play, ends it in game over or level completion,
// revives the player, pauses and resumes, slows time, applies the graphics tier and reloads
// the game scene between levels. Its runner hosts sequences that must outlive the pawn that
// starts them.
//
// The state and the commands are declared here, for every subsystem to read and call; the
// commands are defined by the flow library on top (game/flow), since they reach the
// screens, the cameras, the level and the player. They are virtual so that a call from a
// subsystem below goes through the object and needs nothing of that library to link.
#include <functional>
#include <string>

#include "engine/sequence/sequence.hpp"
#include "game/core/services/game_state.hpp"
#include "game/core/services/scene_service.hpp"

namespace game {

class GearData;
class Player;

class GameManager : public SceneService<GameManager> {
  public:
    static constexpr const char* GAME_SCENE = "GameScene";
    static constexpr const char* PLAYER_NAME = "Player";
    static constexpr int GAME_SCENE_LOAD_PRIORITY = 100;
    // Scaled seconds from the start of play until the gameplay screen opens.
    static constexpr float START_GAME_DELAY = 1.0f;
    // Scaled seconds of a revive until the controls come back, then until the gameplay screen.
    static constexpr float REVIVE_CONTROLS_DELAY = 0.75f;
    static constexpr float REVIVE_SCREEN_DELAY = 0.25f;
    // Real seconds the load sequence waits at most for the asset system and the loading bar.
    static constexpr float ASSETS_WAIT_LIMIT = 30.0f;
    static constexpr float LOADING_BAR_WAIT_LIMIT = 5.0f;
    // The level loaded when the saved one yields no patterns.
    static constexpr int FALLBACK_LEVEL_INDEX = 0;

    // Survives scene reloads: the missions screen has opened by itself once in this process.
    static inline bool initialOpenDone = false;

    // Authored: the game scene's manager brings the scene up at creation; a manager placed
    // without it only runs the flow.
    bool runLoadSequence = false;

    GameState gameState = GameState::MainMenu;
    bool paused = false;
    bool restarting = false;
    // Set by the level's intro cutscene when it starts; never cleared here.
    bool introCutscene = false;
    float prevTimeScale = 1.0f;
    bool prevControlsState = false;
    // Scaled time at which play began.
    float levelStartedTime = 0.0f;
    // Scaled seconds from the start of play to the level's completion.
    float levelCompletedTime = 0.0f;

    void Describe(engine::Fields& f) override;
    // Takes I, sets the time scale to 1 and, when authored so, starts the load sequence.
    void Awake() override;

    // Opens the state's screen and selects its camera; nothing when unchanged and not forced.
    virtual void SetGameState(GameState state, bool force = false);
    // Enters play from the main menu (or raises the intro cutscene's event first), reports
    // the level and chunk start, starts the player and, a second later if still in play,
    // turns the controls on and opens the gameplay screen.
    virtual void StartGame();
    // The player died: into GameOver, reporting the failure unless a revive may be offered.
    // Nothing once the level is over (GameOver or LevelComplete).
    virtual void GameOver();
    // Only in GameOver: the player alive again at a revive point of its pattern, on the path
    // when it lies fallen far below it, else where it is; back into play.
    virtual void RevivePlayer(GearData* forceEquipGear = nullptr);
    // Only in Gameplay: once the player is in normal traversal (and still in play), the level
    // is complete: reported, the money banked and the level advanced. True when a
    // completion started or was already waiting; false when refused, so a caller that fires
    // once stays armed.
    virtual bool LevelComplete();
    // Freezes time (a running time-scale change holds where it is) and opens the pause
    // screen; once.
    virtual void Pause();
    // Restores the time scale, the controls (in play) and the screen before the pause; only
    // while paused.
    virtual void Unpause();
    // Once per manager: the rate prompt when due after a completed level (unless forced),
    // the loading screen's fade over the game, the interstitial of a non-empty placement,
    // then the game scene loaded anew.
    virtual void RestartScene(const std::string& interstitial = {}, bool force = false);
    // Stops a running change. Without a duration or a condition the scale is set at once for
    // good; otherwise, on real time: a fade to the scale, the hold, the condition, a fade back
    // to where it started (to 1 with resetToDefault). While paused the change holds.
    virtual void ChangeTimeScale(float timeScale, float fadeDuration, float duration = 0.0f,
                                 std::function<bool()> condition = {}, bool resetToDefault = false);

    // The load sequence's parts, which the settings screen also calls.
    virtual void ApplySettings();
    // Engine quality level, shadows, resolution and frame rate of a graphics tier.
    virtual void ApplyQualityTier(int qualityTierIndex);
    virtual void ChangeResolution(float multiplier);
    virtual void ChangeResolution(int width, int height);
    // The player from the asset manager's player record, named "Player", controls off; null
    // without a record or template.
    virtual Player* SpawnPlayer();

    // Forgets what outlives the scene (test fixtures).
    static void ResetStatics() { initialOpenDone = false; }

  private:
    engine::Sequence LoadGameSequence();
    engine::Sequence StartGameSequence();
    engine::Sequence RevivePlayerSequence();
    engine::Sequence LevelCompleteSequence();
    engine::Sequence LoadLevelSequence(std::string interstitial, bool force);
    engine::Sequence ChangeTimeScaleSequence(float timeScale, float fadeDuration, float duration,
                                             std::function<bool()> condition, bool resetToDefault);
    static engine::Sequence ChangeResolutionSequence(int width, int height);
    // The saved checkpoint's resume: the patterns before it disabled, its gate hidden, its
    // pattern the current one.
    void ResumeAtSavedCheckpoint();

    engine::SequenceHandle changeResolutionCo_;
    engine::SequenceHandle changeTimeScaleCo_;
    engine::SequenceHandle startGameCo_;
    engine::SequenceHandle reviveCo_;
    engine::SequenceHandle levelCompleteCo_;
};

}  // namespace game
