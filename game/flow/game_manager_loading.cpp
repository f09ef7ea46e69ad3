// The game scene's load sequence and the settings, quality and resolution operations that
// the settings screen calls again later.
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/haptics/haptics.hpp"
#include "engine/platform/quality.hpp"
#include "engine/platform/screen.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/records/environment_data.hpp"
#include "game/core/records/level_data.hpp"
#include "game/core/records/pawn_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/device_info.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/core/services/loading_progress.hpp"
#include "game/core/services/sdk_wait.hpp"
#include "game/core/services/start_up.hpp"
#include "game/levels/checkpoints/checkpoint.hpp"
#include "game/levels/environments/environment_manager.hpp"
#include "game/levels/generation/level.hpp"
#include "game/levels/generation/level_generator.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/missions/mission_manager.hpp"
#include "game/levels/patterns/pattern.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/physics/pawn_rotator.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/ui/loading/loading_screen.hpp"
#include "game/ui/screens/game_ui.hpp"

namespace game {

namespace {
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
constexpr float LOADING_PROGRESS_START = 0.1f;

bool HasPatterns(const std::shared_ptr<LevelData>& level) {
    return level && !level->patternsToSpawn.empty();
}

// Waits until the condition holds, at most the real seconds; true when it held.
engine::Sequence WaitAtMost(std::function<bool()> condition, float limit, bool* held) {
    const double started = engine::Time::realtimeSinceStartup();
    while (!condition()) {
        if (engine::Time::realtimeSinceStartup() - started >= limit) {
            *held = false;
            co_return;
        }
        co_yield nullptr;
    }
    *held = true;
}
}  // namespace

engine::Sequence GameManager::LoadGameSequence() {
    EventManager::Initialize();
    // The settings are a file of our own, not the SDK's: read and applied before the first
    // frame is mixed, so that saved volumes (a mute) hold from the first sound on.
    Save::settingsData().Load();
    ApplySettings();
    co_yield nullptr;

    LoadingProgress::Set(LOADING_PROGRESS_START);
    engine::Sequence sdk = SdkWait::WaitForSdk();
    co_yield std::move(sdk);

    Save::itemData().Load();
    Save::gameData().Load();
    if (AssetManager::I) AssetManager::I->Initialize();
    bool assetsReady = false;
    engine::Sequence assets =
        WaitAtMost([] { return AssetManager::initialized(); }, ASSETS_WAIT_LIMIT, &assetsReady);
    co_yield std::move(assets);
    if (!assetsReady) {
        engine::Log::Error(engine::Log::Format(
            "The asset system is not initialised after {0} s; loading the level without it",
            ASSETS_WAIT_LIMIT));
    }

    // A saved level that yields no patterns (a remote table gone bad) gives way to the first
    // level, so the game still starts; its saved checkpoint belonged to the other level.
    std::shared_ptr<LevelData> levelData;
    int levelIndex = Save::gameData().currentLevel;
    while (true) {
        levelData.reset();
        if (LevelManager::I) {
            engine::Sequence load = LevelManager::I->LoadLevel(
                levelIndex,
                [&levelData](std::shared_ptr<LevelData> loaded) { levelData = std::move(loaded); }, true);
            co_yield std::move(load);
        }
        if (HasPatterns(levelData)) break;
        if (levelIndex == FALLBACK_LEVEL_INDEX) {
            StartUp::Fail(engine::Log::Format("level {0} yields no patterns", levelIndex));
            co_return;
        }
        engine::Log::Error(engine::Log::Format("Level {0} yields no patterns; loading level {1} instead",
                                               levelIndex, FALLBACK_LEVEL_INDEX));
        Save::gameData().DropCurrentCheckpoint();
        levelIndex = FALLBACK_LEVEL_INDEX;
    }

    if (LevelGenerator::I) LevelGenerator::I->SpawnLevel(levelData);
    if (LevelManager::I) LevelManager::I->UnloadPreviousLevel();
    EnvironmentManager* environments = EnvironmentManager::I;
    if (environments && environments->levelCurrentEnvironmentData) {
        EnvironmentData* environment = environments->levelCurrentEnvironmentData;
        engine::Sequence skins = environments->LoadCurrentLevelPropSkins(environment, true);
        co_yield std::move(skins);
        environment->Apply();
    }

    if (EnvironmentManager::I) EnvironmentManager::I->UnloadPreviousLevelPropSkins();
    Player* player = SpawnPlayer();
    if (introCutscene) {
        if (player && player->rotator) player->rotator->SnapDirection(0.0f);
        SetGameState(GameState::MainMenuIntro, true);
    } else {
        SetGameState(GameState::MainMenu, true);
    }
    co_yield nullptr;

    if (MissionManager::I) {
        MissionManager::I->Initialize();
        // A scene without a missions screen has nothing to open.
        if (!initialOpenDone && MissionManager::I->missionsEnabled && GameUI::I &&
            GameUI::I->GetScreen(GameScreenType::Missions)) {
            initialOpenDone = true;
            GameUI::I->OpenScreen(GameScreenType::Missions, true, false);
        }
    }

    ResumeAtSavedCheckpoint();

    LoadingProgress::Set(1.0f);
    game::LoadingScreen* loadingScreen = GameUI::I ? GameUI::I->LoadingScreen() : nullptr;
    if (loadingScreen) {
        bool filled = false;
        engine::Sequence bar = WaitAtMost([screen = engine::Ref<game::LoadingScreen>(
                                               loadingScreen)] { return !screen || screen->fill() >= 1.0f; },
                                          LOADING_BAR_WAIT_LIMIT, &filled);
        co_yield std::move(bar);
        if (!filled) {
            engine::Log::Error(engine::Log::Format(
                "The loading bar is not full after {0} s; fading into the game", LOADING_BAR_WAIT_LIMIT));
        }
        if (GameUI::I && GameUI::I->LoadingScreen()) {
            engine::Sequence fade = GameUI::I->LoadingScreen()->FadeIntoGameSequence();
            co_yield std::move(fade);
        }
    }
}

void GameManager::ResumeAtSavedCheckpoint() {
    Level* level = LevelManager::I ? LevelManager::I->currentLevel.get() : nullptr;
    if (!level) return;
    const int saved = Save::gameData().currentCheckpoint;
    for (auto it = level->checkpoints.rbegin(); it != level->checkpoints.rend(); ++it) {
        Checkpoint* checkpoint = it->get();
        if (!checkpoint || checkpoint->index != saved) continue;
        Pattern* owner = checkpoint->pattern.get();
        for (Pattern* before = owner ? owner->previousPattern.get() : nullptr; before;
             before = before->previousPattern.get()) {
            before->Disable();
        }
        if (owner && LevelManager::I) LevelManager::I->ResumeAtPattern(*owner);
        checkpoint->gameObject()->SetActive(false);
        return;
    }
}

Player* GameManager::SpawnPlayer() {
    PawnData* record = AssetManager::I ? AssetManager::I->PlayerData() : nullptr;
    engine::SceneObject* source = record ? record->prefab.get() : nullptr;
    if (!record) {
        StartUp::Fail("the player record (the game scene's AssetManager.playerData) could not be loaded");
        return nullptr;
    }
    if (!source) {
        StartUp::Fail("the player record " + record->name() + " has no pawn template (prefab) that loads");
        return nullptr;
    }
    engine::SceneObject* instance = engine::Instantiate(source);
    Player* player = instance ? instance->GetComponent<Player>() : nullptr;
    if (!player) {
        StartUp::Fail("the player's pawn template " + source->name() + " has no Player");
        return nullptr;
    }
    player->ApplyData(record);
    instance->SetName(PLAYER_NAME);
    if (PlayerControls* controls = player->GetComponent<PlayerControls>()) controls->SetEnabled(false);
    return player;
}

void GameManager::ApplySettings() {
    const Save::SettingsSaveData& settings = Save::settingsData();
    if (SoundManager::I) SoundManager::I->settings.ApplySavedVolumes(settings);
    engine::Engine::Current().GetSystem<engine::Haptics>().SetEnabled(settings.hapticsEnabled);
    ApplyQualityTier(settings.qualityTierIndex);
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
    changeResolutionCo_ = StartRoutine(ChangeResolutionSequence(width, height));
}

engine::Sequence GameManager::ChangeResolutionSequence(int width, int height) {
    engine::Screen::SetResolution(width, height, true);
    engine::Screen::SetRefreshRate(DeviceInfo::defaultRefreshRate());
    while (engine::Screen::width() != width || engine::Screen::height() != height) {
        co_yield nullptr;
    }
}

}  // namespace game
