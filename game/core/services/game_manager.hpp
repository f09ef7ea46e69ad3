#pragma once
// The game flow's scene service: the one GameManager of the game scene and the state the
// game is in. Each state opens its screen and selects its camera; the manager starts play,
// pauses and resumes, applies the graphics tier and reloads the game scene between levels.
// Its runner hosts sequences that must outlive the pawn that starts them.
#include <string>

#include "engine/sequence/sequence.hpp"
#include "game/core/services/game_state.hpp"
#include "game/core/services/scene_service.hpp"

namespace game {

class GearData;

class GameManager : public SceneService<GameManager> {
  public:
    static constexpr const char* GAME_SCENE = "GameScene";
    static constexpr int GAME_SCENE_LOAD_PRIORITY = 100;
    // Scaled seconds from the start of play until the gameplay screen opens.
    static constexpr float START_GAME_DELAY = 1.0f;
    // Scaled seconds from a revive to the first-person view, then to the gameplay screen.
    static constexpr float REVIVE_FIRST_PERSON_DELAY = 0.75f;
    static constexpr float REVIVE_SCREEN_DELAY = 0.25f;

    GameState gameState = GameState::MainMenu;
    bool paused = false;
    bool restarting = false;
    // Set by the level's intro cutscene when it starts; never cleared here.
    bool introCutscene = false;
    float prevTimeScale = 1.0f;
    // Scaled time at which play began.
    float levelStartedTime = 0.0f;
    // Scaled seconds from the start of play to the level's completion.
    float levelCompletedTime = 0.0f;

    // Opens the state's screen and selects its camera; nothing when unchanged and not forced.
    void SetGameState(GameState state, bool force = false);
    // Enters play from the main menu (or raises the intro cutscene's event first), reports
    // the level and chunk start, and opens the gameplay screen a second later.
    void StartGame();
    // The player died: once, into GameOver; a death that offers no revive decline is
    // reported as a failed level; raises the game-over event.
    void GameOver();
    // Only in GameOver: the player lives again, holding the gear when it is a weapon, at a
    // random revive point of the current pattern, and play resumes.
    void RevivePlayer(GearData* forceEquipGear = nullptr);
    // Freezes time and opens the pause screen; once.
    void Pause();
    // Restores the time scale and the screen before the pause; only while paused.
    void Unpause();
    // Once per manager: the rate prompt when due after a completed level (unless forced),
    // the loading screen's fade over the game, the interstitial of a non-empty placement,
    // then the game scene loaded anew.
    void RestartScene(const std::string& interstitial = {}, bool force = false);
    // Engine quality level, shadows, resolution and frame rate of a graphics tier.
    void ApplyQualityTier(int qualityTierIndex);
    void ChangeResolution(float multiplier);
    void ChangeResolution(int width, int height);

  private:
    engine::Sequence StartGameSequence();
    engine::Sequence ReviveSequence();
    engine::Sequence LoadLevelSequence(std::string interstitial, bool force);
    static engine::Sequence ChangeResolutionSequence(int width, int height);

    engine::SequenceHandle changeResolutionCo_;
};

}  // namespace game
