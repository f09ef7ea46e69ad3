#include "game/core/services/game_manager.hpp"

#include <cmath>
#include <utility>

#include "engine/assets/asset_loader.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/math.hpp"
#include "engine/core/static_resets.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/utilities/collection_ext.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/missions/mission_manager.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/fighting/player_combat_system.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/health/pawn_hitbox_group.hpp"
#include "game/pawns/model/pawn_collider_group.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/presentation/camera/game_state_camera.hpp"
#include "game/ui/debug/debug_panel.hpp"
#include "game/ui/loading/loading_screen.hpp"
#include "game/ui/offers/weapon_offer_screen.hpp"
#include "game/ui/screens/game_over_screen.hpp"
#include "game/ui/screens/game_ui.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool GAME_MANAGER_REGISTERED =
    engine::ComponentTypes::Register<GameManager>("GameManager");
[[maybe_unused]] const bool GAME_MANAGER_RESET_REGISTERED =
    engine::StaticResets::Add("GameManager", &GameManager::ResetStatics);

engine::QuorvKit& Sdk() {
    return engine::Engine::Current().GetSystem<engine::QuorvKit>();
}

engine::AudioSource* ZiplineLoop() {
    return SoundManager::I ? SoundManager::I->sounds.ziplineLoop.get() : nullptr;
}

PlayerControls* ControlsOf(Player* player) {
    return player ? player->GetComponent<PlayerControls>() : nullptr;
}

void TogglePlayerControls(bool on) {
    if (PlayerControls* controls = ControlsOf(Player::I)) controls->SetEnabled(on);
}

void SetDebugTimerStart(float time) {
    if (GameUI::I && GameUI::I->debugPanel) GameUI::I->debugPanel->timerStartTime = time;
}

PawnRig* RigOf(const Player& player) {
    auto* graphics = dynamic_cast<HumanoidGraphics*>(player.graphics.get());
    return graphics && graphics->skin ? graphics->skin->rig.get() : nullptr;
}

bool InNormalTraversal(const Player* player) {
    return !player || !player->traversal || player->traversal->type == TraversalType::Normal;
}

float Lerp(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}
}  // namespace

void GameManager::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("runLoadSequence", runLoadSequence);
}

void GameManager::Awake() {
    if (!TakeInstance()) return;
    engine::Time::SetTimeScale(1.0f);
    if (runLoadSequence) StartSequence(LoadGameSequence());
}

void GameManager::SetGameState(GameState state, bool force) {
    if (state == gameState && !force) return;
    gameState = state;
    if (GameUI* ui = GameUI::I) {
        switch (state) {
            case GameState::MainMenu:
            case GameState::MainMenuIntro:
                ui->OpenScreen(GameScreenType::MainMenu, false, false);
                break;
            case GameState::GameOver:
                ui->OpenScreen(GameScreenType::GameOver, false, false);
                break;
            case GameState::LevelComplete:
                ui->OpenScreen(GameScreenType::LevelComplete, false, false);
                break;
            case GameState::Gameplay:
            case GameState::Cutscene:
                ui->CloseCurrentScreen();
                break;
        }
    }
    std::optional<GameStateCamera> camera = CameraForGameState(state);
    if (camera && CameraSystem::I) CameraSystem::I->SetCameraByType(camera->type, camera->transitionDuration);
}

void GameManager::StartGame() {
    if (gameState == GameState::Gameplay) return;
    if (introCutscene && gameState != GameState::Cutscene) {
        EventManager::onIntroCutsceneEvent().Invoke();
        return;
    }
    if (GameUI::I) {
        if (auto* offer = GameUI::I->Screen<WeaponOfferScreen>(GameScreenType::WeaponOffer)) offer->Setup();
        if (GameOverScreen* gameOver = GameUI::I->GameOverScreen()) gameOver->SetupRevive();
    }
    SetGameState(GameState::Gameplay);
    engine::QuorvKit& sdk = Sdk();
    sdk.trackLevelStarted(Save::gameData().currentLevel + 1);
    if (LevelManager::I && LevelManager::I->currentPattern) {
        const Pattern& pattern = *LevelManager::I->currentPattern;
        sdk.trackChunkStarted(pattern.data ? pattern.data->name() : std::string(), pattern.patternIndex + 1);
    }
    if (Player::I) Player::I->StartGame();
    if (LevelManager::I && LevelManager::I->currentLevel)
        LevelManager::I->currentLevel->RefreshUpcomingCheckpoints();
    if (startGameCo_.IsRunning()) StopSequence(startGameCo_);
    startGameCo_ = StartSequence(StartGameSequence());
}

engine::Sequence GameManager::StartGameSequence() {
    co_yield engine::WaitForSeconds(START_GAME_DELAY);
    levelStartedTime = engine::Time::time();
    SetDebugTimerStart(levelStartedTime);
    // A death within the wait has opened the game-over screen: play does not resume under it.
    if (gameState != GameState::Gameplay) co_return;
    TogglePlayerControls(true);
    if (GameUI::I) GameUI::I->OpenScreen(GameScreenType::Gameplay, false, false);
}

void GameManager::GameOver() {
    if (gameState == GameState::GameOver || gameState == GameState::LevelComplete) return;
    SetGameState(GameState::GameOver);
    const Pattern* pattern = LevelManager::I ? LevelManager::I->currentPattern.get() : nullptr;
    if (GameOverScreen::FlowReportsFailure(pattern))
        Sdk().trackLevelFailed(Save::gameData().currentLevel + 1, 0);
    SetDebugTimerStart(0.0f);
    EventManager::gameOverEvent().Invoke();
}

void GameManager::RevivePlayer(GearData* forceEquipGear) {
    if (gameState != GameState::GameOver) return;
    if (Player* player = Player::I) {
        player->SetEnabled(true);
        if (AssetManager::I) player->ApplyData(AssetManager::I->PlayerData());
        if (PawnHealth* health = player->health.get()) {
            health->isAlive = true;
            if (health->hitboxGroup) health->hitboxGroup->Enable();
        }
        PawnBody* body = player->body.get();
        if (body && body->colliders)
            body->colliders->SetCollisionMode(PawnColliderGroup::CollisionMode::General);
        engine::Rigidbody* rigidbody = body ? body->rigidbody.get() : nullptr;
        if (rigidbody) rigidbody->SetKinematic(false);
        if (player->playerCombat) player->playerCombat->allowedCombatModeSwitchTime = 0.0f;
        player->StartGame(forceEquipGear);

        const Pattern* pattern = LevelManager::I ? LevelManager::I->currentPattern.get() : nullptr;
        engine::Ref<engine::Transform> point =
            pattern ? CollectionExt::GetRandomOrDefault(pattern->RevivePoints())
                    : engine::Ref<engine::Transform>();
        const engine::Vector3 position = player->transform()->position();
        if (point) {
            player->transform()->SetPosition(point->position());
        } else if (position.y < player->currentVoidPoint - Player::VOID_DEPTH && LevelManager::I) {
            // Fallen out of the level: left where it died, it would die again at once.
            player->transform()->SetPosition(
                LevelManager::I->GetPathPositionAtLevelTime(player->currentLevelTime));
            if (rigidbody) rigidbody->SetVelocity(engine::Vector3(0.0f));
        }
    }
    SetGameState(GameState::Gameplay);
    if (reviveCo_.IsRunning()) StopSequence(reviveCo_);
    reviveCo_ = StartSequence(RevivePlayerSequence());
}

engine::Sequence GameManager::RevivePlayerSequence() {
    co_yield engine::WaitForSeconds(REVIVE_CONTROLS_DELAY);
    if (gameState != GameState::Gameplay) co_return;
    if (Player* player = Player::I) {
        if (PawnRig* rig = RigOf(*player)) rig->ToggleFirstPerson(true);
    }
    TogglePlayerControls(true);
    co_yield engine::WaitForSeconds(REVIVE_SCREEN_DELAY);
    if (gameState != GameState::Gameplay) co_return;
    if (GameUI::I) GameUI::I->OpenScreen(GameScreenType::Gameplay, false, false);
}

bool GameManager::LevelComplete() {
    if (gameState != GameState::Gameplay) return false;
    if (!levelCompleteCo_.IsRunning()) levelCompleteCo_ = StartSequence(LevelCompleteSequence());
    return true;
}

engine::Sequence GameManager::LevelCompleteSequence() {
    // A zipline, climb or jump is let finish first.
    while (!InNormalTraversal(Player::I)) co_yield nullptr;
    // A death during the wait ends the level without pay.
    if (gameState != GameState::Gameplay) co_return;
    levelCompletedTime = engine::Time::time() - levelStartedTime;
    SetDebugTimerStart(0.0f);
    SetGameState(GameState::LevelComplete);
    engine::QuorvKit& sdk = Sdk();
    Save::GameSaveData& progress = Save::gameData();
    sdk.trackChunkCompleted();
    sdk.trackLevelCompleted(progress.currentLevel + 1, 0);
    if (Player::I) Player::I->LevelComplete();
    const int money = LevelManager::I ? LevelManager::I->moneyCollected : 0;
    if (MissionManager::I) {
        MissionManager::I->AdvanceMission("coins", money);
        MissionManager::I->AdvanceMission("levels", 1);
    }
    progress.AddMoney(money);
    progress.AdvanceLevel();
    EventManager::levelCompletedEvent().Invoke();
}

void GameManager::Pause() {
    if (paused) return;
    paused = true;
    prevTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    PlayerControls* controls = ControlsOf(Player::I);
    prevControlsState = controls && controls->enabled();
    if (controls) controls->SetEnabled(false);
    if (engine::AudioSource* loop = ZiplineLoop()) loop->Pause();
    if (GameUI::I) GameUI::I->OpenScreen(GameScreenType::Pause, false, false);
}

void GameManager::Unpause() {
    if (!paused) return;
    paused = false;
    engine::Time::SetTimeScale(prevTimeScale);
    if (gameState == GameState::Gameplay) TogglePlayerControls(prevControlsState);
    if (engine::AudioSource* loop = ZiplineLoop()) loop->UnPause();
    if (GameUI::I) GameUI::I->OpenPreviousScreen();
}

void GameManager::RestartScene(const std::string& interstitial, bool force) {
    if (restarting) return;
    restarting = true;
    StartSequence(LoadLevelSequence(interstitial, force));
}

engine::Sequence GameManager::LoadLevelSequence(std::string interstitial, bool force) {
    if (!force && gameState == GameState::LevelComplete && Save::gameData().CanShowRateUs() && GameUI::I) {
        interstitial.clear();
        bool closed = false;
        GameUI::I->ShowRateUs([&closed] { closed = true; });
        while (!closed) co_yield nullptr;
    }
    if (GameUI::I && GameUI::I->LoadingScreen()) {
        engine::Sequence fade = GameUI::I->LoadingScreen()->FadeOutOfGameSequence();
        co_yield std::move(fade);
    }
    if (!interstitial.empty()) Sdk().showInterstitial(interstitial, nullptr, 0);
    if (changeTimeScaleCo_.IsRunning()) engine::Engine::Current().routines().Stop(changeTimeScaleCo_);
    engine::Time::SetTimeScale(1.0f);
    engine::SceneHandle load = engine::Engine::Current().GetSystem<engine::AssetLoader>().LoadScene(
        GAME_SCENE, engine::LoadSceneMode::Single, true, GAME_SCENE_LOAD_PRIORITY);
    while (!load.isDone()) co_yield nullptr;
}

void GameManager::ChangeTimeScale(float timeScale, float fadeDuration, float duration,
                                  std::function<bool()> condition, bool resetToDefault) {
    engine::SequenceRunner& routines = engine::Engine::Current().routines();
    if (changeTimeScaleCo_.IsRunning()) routines.Stop(changeTimeScaleCo_);
    if (duration == 0.0f && !condition) {
        // While paused the change waits in prevTimeScale for the unpause.
        if (paused) {
            prevTimeScale = timeScale;
        } else {
            engine::Time::SetTimeScale(timeScale);
        }
        return;
    }
    changeTimeScaleCo_ = StartRoutine(
        ChangeTimeScaleSequence(timeScale, fadeDuration, duration, std::move(condition), resetToDefault));
}

// Every step runs on real time and stands still while paused, so the pause neither fights the
// change for the time scale nor lets its hold run out behind the pause screen.
engine::Sequence GameManager::ChangeTimeScaleSequence(float timeScale, float fadeDuration, float duration,
                                                      std::function<bool()> condition, bool resetToDefault) {
    const float initial = paused ? prevTimeScale : engine::Time::timeScale();
    const float target = resetToDefault ? 1.0f : initial;
    if (fadeDuration > 0.0f && timeScale != initial) {
        for (float t = 0.0f; t < 1.0f; co_yield nullptr) {
            if (paused) continue;
            t += engine::Time::unscaledDeltaTime() / fadeDuration;
            engine::Time::SetTimeScale(Lerp(initial, timeScale, Curves::smooth.Evaluate(t)));
        }
    }
    while (paused) co_yield nullptr;
    engine::Time::SetTimeScale(timeScale);
    for (float waited = 0.0f; waited < duration;) {
        co_yield nullptr;
        if (!paused) waited += engine::Time::unscaledDeltaTime();
    }
    if (condition) {
        while (paused || !condition()) co_yield nullptr;
    }
    if (fadeDuration > 0.0f) {
        for (float t = 0.0f; t < 1.0f; co_yield nullptr) {
            if (paused) continue;
            t += engine::Time::unscaledDeltaTime() / fadeDuration;
            engine::Time::SetTimeScale(Lerp(timeScale, target, Curves::smooth.Evaluate(t)));
        }
    }
    while (paused) co_yield nullptr;
    engine::Time::SetTimeScale(target);
}

}  // namespace game
