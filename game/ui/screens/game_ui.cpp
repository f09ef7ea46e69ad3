#include "game/ui/screens/game_ui.hpp"

#include <utility>

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"
#include "engine/haptics/haptics.hpp"
#include "engine/input/input.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/pawns/health/fight_facts.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/audio/music_system.hpp"
#include "game/ui/debug/debug_panel.hpp"
#include "game/ui/hud/hud_controls_screen.hpp"
#include "game/ui/loading/loading_screen.hpp"
#include "game/ui/screens/game_over_screen.hpp"
#include "game/ui/screens/game_screen.hpp"
#include "game/ui/screens/gameplay_screen.hpp"
#include "game/ui/screens/level_complete_screen.hpp"
#include "game/ui/screens/main_menu_screen.hpp"
#include "game/ui/screens/mystery_box_screen.hpp"
#include "game/ui/screens/reward_screen.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool GAME_UI_REGISTERED = engine::ComponentTypes::Register<GameUI>("GameUI");
[[maybe_unused]] const bool GAME_UI_OPERATIONS_REGISTERED =
    engine::Operations::Register<GameUI>("GameUI", {
                                                       {"ContinueAfterRateUs", &GameUI::ContinueAfterRateUs},
                                                       {"ShowAndroidRateUs", &GameUI::ShowAndroidRateUs},
                                                       {"ShowIOSRateUs", &GameUI::ShowIOSRateUs},
                                                       {"SaveShowedRateUs", &GameUI::SaveShowedRateUs},
                                                   });

engine::QuorvKit& Sdk() {
    return engine::Engine::Current().GetSystem<engine::QuorvKit>();
}
}  // namespace

void GameUI::Describe(engine::Fields& f) {
    f("canvas", canvas);
    f("uiCamera", uiCamera);
    f("debugPanel", debugPanel);
    f("audioDebugPanel", audioDebugPanel);
    f("overlay", overlay);
}

void GameUI::Awake() {
    if (!TakeInstance()) return;
    RegisterScreens();
    loadingScreen_ = GetComponentInChildren<game::LoadingScreen>(true);
    for (GameScreenType type : TYPED_SCREENS) {
        if (!GetScreen(type)) {
            engine::Log::Warning(engine::Log::Format("GameUI has no {0} screen", GameScreenTypeName(type)),
                                 this);
        }
    }
    if (overlay) overlay->SetEnabled(false);
    EventManager::Fight().OnKillstreakChanged.Add(this, &GameUI::OnKillstreakChanged);
    controlsScreen_ = std::make_shared<HudControlsScreen>(this);
    IControlsScreen::SetCurrent(controlsScreen_);
}

void GameUI::OnDestroy() {
    controlsScreen_.reset();
    SceneService::OnDestroy();
}

void GameUI::OnKillstreakChanged(const KillstreakChangedFact& fact) {
    if (fact.streak.amount <= 1) return;
    if (game::GameplayScreen* hud = GameplayScreen()) hud->UpdateKillstreak(fact.deathType, fact.streak);
}

void GameUI::RegisterScreens() {
    for (GameScreen* screen : gameObject()->GetComponentsInChildren<GameScreen>(true)) {
        screen->gameObject()->SetActive(false);
        if (GameScreen* registered = GetScreen(screen->type)) {
            engine::Log::Error(
                engine::Log::Format("GameUI: {0} and {1} are both {2} screens; {1} is left out",
                                    registered->name(), screen->name(), GameScreenTypeName(screen->type)),
                screen);
            continue;
        }
        byType_[screen->type] = screen;
        order_.emplace_back(screen);
    }
}

void GameUI::Update() {
    if (debugPanel) debugPanel->DebugUpdate();
}

engine::RectTransform* GameUI::CanvasRectTransform() const {
    return canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
}

game::MainMenuScreen* GameUI::MainMenuScreen() const {
    return Screen<game::MainMenuScreen>(GameScreenType::MainMenu);
}

game::GameplayScreen* GameUI::GameplayScreen() const {
    return Screen<game::GameplayScreen>(GameScreenType::Gameplay);
}

game::GameOverScreen* GameUI::GameOverScreen() const {
    return Screen<game::GameOverScreen>(GameScreenType::GameOver);
}

game::LevelCompleteScreen* GameUI::LevelCompleteScreen() const {
    return Screen<game::LevelCompleteScreen>(GameScreenType::LevelComplete);
}

game::RewardScreen* GameUI::RewardScreen() const {
    return Screen<game::RewardScreen>(GameScreenType::Reward);
}

game::MysteryBoxScreen* GameUI::MysteryBoxScreen() const {
    return Screen<game::MysteryBoxScreen>(GameScreenType::MysteryBox);
}

GameScreen* GameUI::GetScreen(GameScreenType type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

void GameUI::OpenScreen(GameScreenType screenType, bool forced, bool onTopOfCurrent) {
    if (current_ && current_->type == screenType && !forced) return;
    if (!GetScreen(screenType)) {
        engine::Log::Error(engine::Log::Format("GameUI can't open the {0} screen: none is registered",
                                               GameScreenTypeName(screenType)),
                           this);
        return;
    }
    previous_ = current_;
    const unsigned opening = ++openCount_;
    for (const engine::Ref<GameScreen>& ref : order_) {
        GameScreen* screen = ref.get();
        if (!screen) continue;
        if (screen->type == screenType) {
            current_ = ref;
            screen->Open();
            // A screen may open another from its own open (the shop without items goes back);
            // that inner open has settled every screen, so this one must not close its choice.
            if (openCount_ != opening) return;
        } else if (!onTopOfCurrent) {
            screen->Close();
        }
    }
    if (MusicSystem::I) MusicSystem::I->MusicSystemUpdate(screenType);
}

void GameUI::CloseCurrentScreen() {
    if (current_) current_->Close();
    current_.Reset();
}

void GameUI::OpenPreviousScreen() {
    if (previous_) OpenScreen(previous_->type, false, false);
}

void GameUI::ClickFeedback(SoundManager::ButtonType type, bool hapticFeedback) {
    if (SoundManager::I) SoundManager::I->ButtonClick(type);
    if (hapticFeedback)
        engine::Engine::Current().GetSystem<engine::Haptics>().Play(engine::HapticType::LightImpact);
}

void GameUI::ShowRateUs(std::function<void()> continueCallback) {
    continueAfterRateUsCallback_ = std::move(continueCallback);
    Save::gameData().showedRateUs = true;
    Save::gameData().Save();
    Sdk().showRateAppPopup();
    ContinueAfterRateUs();
}

void GameUI::ContinueAfterRateUs() {
    std::function<void()> callback = std::move(continueAfterRateUsCallback_);
    continueAfterRateUsCallback_ = nullptr;
    if (callback) callback();
}

void GameUI::ShowAndroidRateUs() {
    OpenScreen(GameScreenType::RateUs, false, false);
    SaveShowedRateUs();
}

void GameUI::ShowIOSRateUs() {
    ContinueAfterRateUs();
}

void GameUI::SaveShowedRateUs() {
    Save::gameData().showedRateUs = true;
    Save::gameData().Save();
    if (GameConfig().enableBannerAfterRateUs == 0) {
        engine::Log::Info("Rate Us shown, but QuorvKit won't be showing their banner", this);
        return;
    }
    engine::Log::Info("Rate Us shown, QuorvKit will start showing their banner", this);
    Sdk().showCustomRateAppPopup(0);
}

bool GameUI::IsPointerOverUI() {
    engine::Engine& engine = engine::Engine::Current();
    const engine::EventSystem& events = engine.GetSystem<engine::EventSystem>();
    const std::vector<engine::Touch>& touches = engine.GetSystem<engine::Input>().touches();
    if (!touches.empty()) {
        const engine::Touch& first = touches.front();
        bool down = first.phase == engine::TouchPhase::Began || first.phase == engine::TouchPhase::Moved ||
                    first.phase == engine::TouchPhase::Stationary;
        if (down && events.IsPointerOverGameObject(first.fingerId)) return true;
    }
    return events.IsPointerOverGameObject();
}

}  // namespace game
