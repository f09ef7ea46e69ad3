#include "game/core/services/game_manager.hpp"

#include <cmath>

#include "engine/assets/asset_loader.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/quality.hpp"
#include "engine/platform/screen.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/device_info.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/presentation/camera/game_state_camera.hpp"
#include "game/ui/debug/debug_panel.hpp"
#include "game/ui/loading/loading_screen.hpp"
#include "game/ui/offers/weapon_offer_screen.hpp"
#include "game/ui/screens/game_ui.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool GAME_MANAGER_REGISTERED =
    engine::ComponentTypes::Register<GameManager>("GameManager");

// The low tier's resolution and frame rate by device tier.
struct LowTierSettings {
    DeviceTier device;
    float resolution;
    int frameRate;
};
constexpr LowTierSettings LOW_TIER_SETTINGS[] = {
    {DeviceTier::Low, 0.7f, 30},
    {DeviceTier::Medium, 0.8f, 30},
    {DeviceTier::High, 0.8f, 60},
};
constexpr int HIGH_FRAME_RATE = 60;
constexpr float MAXIMUM_FRAME_TIME = 0.25f;
constexpr float PHYSICS_STEP = 0.05f;

engine::QuorvKit& Sdk() {
    return engine::Engine::Current().GetSystem<engine::QuorvKit>();
}

engine::AudioSource* ZiplineLoop() {
    return SoundManager::I ? SoundManager::I->sounds.ziplineLoop.get() : nullptr;
}
}  // namespace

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
    }
    SetGameState(GameState::Gameplay);
    engine::QuorvKit& sdk = Sdk();
    sdk.trackLevelStarted(Save::gameData().currentLevel + 1);
    if (LevelManager::I && LevelManager::I->currentPattern) {
        const Pattern& pattern = *LevelManager::I->currentPattern;
        sdk.trackChunkStarted(pattern.data ? pattern.data->name() : std::string(), pattern.patternIndex + 1);
    }
    StartSequence(StartGameSequence());
}

engine::Sequence GameManager::StartGameSequence() {
    co_yield engine::WaitForSeconds(START_GAME_DELAY);
    if (GameUI::I) GameUI::I->OpenScreen(GameScreenType::Gameplay, false, false);
    levelStartedTime = engine::Time::time();
    if (GameUI::I && GameUI::I->debugPanel) GameUI::I->debugPanel->timerStartTime = levelStartedTime;
}

void GameManager::Pause() {
    if (paused) return;
    paused = true;
    prevTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    if (engine::AudioSource* loop = ZiplineLoop()) loop->Pause();
    if (GameUI::I) GameUI::I->OpenScreen(GameScreenType::Pause, false, false);
}

void GameManager::Unpause() {
    if (!paused) return;
    paused = false;
    engine::Time::SetTimeScale(prevTimeScale);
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
    engine::Time::SetTimeScale(1.0f);
    engine::SceneHandle load = engine::Engine::Current().GetSystem<engine::AssetLoader>().LoadScene(
        GAME_SCENE, engine::LoadSceneMode::Single, true, GAME_SCENE_LOAD_PRIORITY);
    while (!load.isDone()) co_yield nullptr;
}

void GameManager::ApplyQualityTier(int qualityTierIndex) {
    GraphicsTier tier =
        qualityTierIndex == static_cast<int>(GraphicsTier::High) ? GraphicsTier::High : GraphicsTier::Low;
    DeviceTier device = DeviceInfo::deviceTier();
    if (device == DeviceTier::Low) tier = GraphicsTier::Low;
    engine::Quality::SetLevel(static_cast<int>(tier));
    int frameRate = HIGH_FRAME_RATE;
    if (tier == GraphicsTier::High) {
        engine::Quality::SetShadows(engine::ShadowQuality::All);
        ChangeResolution(1.0f);
    } else {
        for (const LowTierSettings& low : LOW_TIER_SETTINGS) {
            if (low.device != device) continue;
            ChangeResolution(low.resolution);
            frameRate = low.frameRate;
        }
    }
    engine::Time::SetMaximumDeltaTime(MAXIMUM_FRAME_TIME);
    engine::Time::SetFixedDeltaTime(PHYSICS_STEP);
    engine::Quality::SetTargetFrameRate(frameRate);
    EventManager::graphicsQualityChangedEvent().Invoke();
}

void GameManager::ChangeResolution(float multiplier) {
    int width =
        static_cast<int>(std::ceil(static_cast<float>(DeviceInfo::defaultResolutionWidth()) * multiplier));
    int height =
        static_cast<int>(std::ceil(static_cast<float>(DeviceInfo::defaultResolutionHeight()) * multiplier));
    ChangeResolution(width, height);
}

void GameManager::ChangeResolution(int width, int height) {
    engine::SequenceRunner& routines = engine::Engine::Current().routines();
    if (changeResolutionCo_.IsRunning()) routines.Stop(changeResolutionCo_);
    changeResolutionCo_ = routines.Start(ChangeResolutionSequence(width, height), this);
}

engine::Sequence GameManager::ChangeResolutionSequence(int width, int height) {
    engine::Screen::SetResolution(width, height, true);
    engine::Screen::SetRefreshRate(DeviceInfo::defaultRefreshRate());
    while (engine::Screen::width() != width || engine::Screen::height() != height) {
        co_yield nullptr;
    }
}

void GameManager::GameOver() {
    if (gameState == GameState::GameOver) return;
    gameState = GameState::GameOver;
    EventManager::gameOverEvent()();
}

}  // namespace game
