#include "game/ui/debug/debug_panel.hpp"

#include <cmath>
#include <string_view>

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"
#include "engine/core/static_resets.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/application.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/text.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/levels/generation/level_manager.hpp"
#include "game/levels/patterns/pattern.hpp"

namespace game {

namespace {
#ifdef NDEBUG
constexpr bool DEBUG_BUILD = false;
#else
constexpr bool DEBUG_BUILD = true;
#endif
}  // namespace

bool DebugPanel::debugBuild = DEBUG_BUILD;

namespace {
[[maybe_unused]] const bool DEBUG_PANEL_REGISTERED =
    engine::ComponentTypes::Register<DebugPanel>("DebugPanel");
[[maybe_unused]] const bool DEBUG_PANEL_OPERATIONS_REGISTERED = engine::Operations::Register<DebugPanel>(
    "DebugPanel", {
                      {"OpenPanel", &DebugPanel::OpenPanel},
                      {"ClosePanel", &DebugPanel::ClosePanel},
                      {"RestartLevel", &DebugPanel::RestartLevel},
                      {"FinishLevel", &DebugPanel::FinishLevel},
                      {"NextLevel", &DebugPanel::NextLevel},
                      {"PreviousLevel", &DebugPanel::PreviousLevel},
                      {"NextEnvironment", &DebugPanel::NextEnvironment},
                      {"PreviousEnvironment", &DebugPanel::PreviousEnvironment},
                      {"ResetAll", &DebugPanel::ResetAll},
                      {"ToggleFastForward", &DebugPanel::ToggleFastForward},
                      {"ToggleUI", &DebugPanel::ToggleUI},
                      {"LogCurrentLevelString", &DebugPanel::LogCurrentLevelString},
                      {"KillCurrentPatternEnemies", &DebugPanel::KillCurrentPatternEnemies},
                      {"ToggleGodMode", &DebugPanel::ToggleGodMode},
                      {"Suicide", &DebugPanel::Suicide},
                      {"PrevMeleeWeapon", &DebugPanel::PrevMeleeWeapon},
                      {"NextMeleeWeapon", &DebugPanel::NextMeleeWeapon},
                      {"PrevRangedWeapon", &DebugPanel::PrevRangedWeapon},
                      {"NextRangedWeapon", &DebugPanel::NextRangedWeapon},
                      {"MysteryReward", &DebugPanel::MysteryReward},
                      {"ToggleFPS", &DebugPanel::ToggleFPS},
                      {"ToggleTimer", &DebugPanel::ToggleTimer},
                      {"ToggleInfo", &DebugPanel::ToggleInfo},
                      {"AddGems", &DebugPanel::AddGems},
                      {"UnlockAllItems", &DebugPanel::UnlockAllItems},
                      {"ToggleJoystickUI", &DebugPanel::ToggleJoystickUI},
                      {"MeleeOnly", &DebugPanel::MeleeOnly},
                      {"OpenSkipToLevelWindow", &DebugPanel::OpenSkipToLevelWindow},
                      {"PrevLevelSkipToLevelWindow", &DebugPanel::PrevLevelSkipToLevelWindow},
                      {"NextLevelSkipToLevelWindow", &DebugPanel::NextLevelSkipToLevelWindow},
                      {"GoToLevelSkipToLevelWindow", &DebugPanel::GoToLevelSkipToLevelWindow},
                      {"CloseSkipToLevelWindow", &DebugPanel::CloseSkipToLevelWindow},
                      {"ClosePopups", &DebugPanel::ClosePopups},
                      {"OpenAudioDebugPanel", &DebugPanel::OpenAudioDebugPanel},
                  });
[[maybe_unused]] const bool DEBUG_PANEL_RESET_REGISTERED =
    engine::StaticResets::Add("DebugPanel", &DebugPanel::ResetStatics);

// The frame-time smoothing of the frame-rate text.
constexpr float FPS_SMOOTHING = 0.1f;

struct Shortcut {
    engine::Key key;
    void (DebugPanel::*action)();
};

// In the order they are tested. With the left Shift held only the first SHIFT_SHORTCUTS
// are tested; without it, only the others.
constexpr std::size_t SHIFT_SHORTCUTS = 3;
const Shortcut SHORTCUTS[] = {
    {engine::Key::R, &DebugPanel::ResetAll},
    {engine::Key::S, &DebugPanel::NextEnvironment},
    {engine::Key::A, &DebugPanel::PreviousEnvironment},
    {engine::Key::R, &DebugPanel::RestartLevel},
    {engine::Key::Q, &DebugPanel::FinishLevel},
    {engine::Key::S, &DebugPanel::NextLevel},
    {engine::Key::A, &DebugPanel::PreviousLevel},
    {engine::Key::F, &DebugPanel::ToggleFastForward},
    {engine::Key::T, &DebugPanel::TogglePanel},
    {engine::Key::U, &DebugPanel::ToggleUI},
    {engine::Key::P, &DebugPanel::LogCurrentLevelString},
    {engine::Key::K, &DebugPanel::KillCurrentPatternEnemies},
    {engine::Key::G, &DebugPanel::ToggleGodMode},
    {engine::Key::Z, &DebugPanel::Suicide},
    {engine::Key::Alpha7, &DebugPanel::PrevMeleeWeapon},
    {engine::Key::Alpha8, &DebugPanel::NextMeleeWeapon},
    {engine::Key::Alpha9, &DebugPanel::PrevRangedWeapon},
    {engine::Key::Alpha0, &DebugPanel::NextRangedWeapon},
    {engine::Key::M, &DebugPanel::MysteryReward},
};

void Show(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void ShowText(engine::Text* text, bool shown) {
    if (text) Show(text->gameObject(), shown);
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}
}  // namespace

void DebugPanel::Describe(engine::Fields& f) {
    f("panel", panel);
    f("popups", popups);
    f("skipToLevelWindow", skipToLevelWindow);
    f("gameVersionText", gameVersionText);
    f("fpsText", fpsText);
    f("timerText", timerText);
    f("infoText", infoText);
    f("skipToLevelLevelNumberText", skipToLevelLevelNumberText);
    f("fastForwardTimeScale", fastForwardTimeScale);
}

void DebugPanel::Awake() {
    Show(panel.get(), false);
    Show(popups.get(), false);
    ShowText(fpsText.get(), fpsEnabled);
    ShowText(timerText.get(), timerEnabled);
    ShowText(infoText.get(), infoEnabled);
    isPanelOpened = false;
    isMeleeOnlyMode = false;
}

void DebugPanel::Start() {
    if (!CantBeEnabled() && gameVersionText)
        gameVersionText->SetText(GAME_VERSION_PREFIX + std::string(Trimmed(engine::Application::Version())));
    if (LevelManager::I) LevelManager::I->currentPatternChanged.Add(this, &DebugPanel::ShowPatternInfo);
}

void DebugPanel::OnDestroy() {
    if (LevelManager::I) LevelManager::I->currentPatternChanged.Remove(this, &DebugPanel::ShowPatternInfo);
}

bool DebugPanel::CantBeEnabled() {
    return !debugBuild && GameConfig().debugPanelEnabled == 0;
}

void DebugPanel::OpenPanel(bool pauseTime) {
    SetPanelActive(true, pauseTime);
}

void DebugPanel::ClosePanel() {
    SetPanelActive(false, false);
}

void DebugPanel::SetPanelActive(bool active, bool pauseTime) {
    if (CantBeEnabled()) {
        if (gameObject()->activeInHierarchy()) {
            panelEnabled = false;
            Show(panel.get(), false);
        }
        return;
    }
    const bool wasOpen = panelEnabled;
    panelEnabled = active;
    Show(panel.get(), active);
    if (!active) {
        // Only a panel that was open gives back the time it froze: closing a closed one (as
        // every restart does) leaves a fast forward running.
        if (wasOpen && prevTimeScale > 0.0f) engine::Time::SetTimeScale(prevTimeScale);
    } else {
        if (pauseTime) {
            prevTimeScale = engine::Time::timeScale();
            engine::Time::SetTimeScale(0.0f);
        } else {
            // Closing then leaves the time scale alone.
            prevTimeScale = 0.0f;
        }
        Show(popups.get(), false);
    }
    isPanelOpened = active;
}

void DebugPanel::TogglePanel() {
    SetPanelActive(!panelEnabled, true);
}

void DebugPanel::DebugUpdate() {
    if (!CantBeEnabled()) ReadShortcuts();
    if (fpsEnabled && fpsText) {
        fpsDeltaTime += (engine::Time::unscaledDeltaTime() - fpsDeltaTime) * FPS_SMOOTHING;
        if (fpsDeltaTime > 0.0f)
            fpsText->SetText(engine::Log::Format("{0}", std::lround(1.0f / fpsDeltaTime)));
    }
    if (timerEnabled && timerText && timerStartTime > 0.0f)
        timerText->SetText(TimerText(engine::Time::time() - timerStartTime));
}

void DebugPanel::ReadShortcuts() {
    const engine::Input& input = engine::Engine::Current().GetSystem<engine::Input>();
    const bool shift = input.GetKey(engine::Key::LeftShift);
    const std::size_t first = shift ? 0 : SHIFT_SHORTCUTS;
    const std::size_t end = shift ? SHIFT_SHORTCUTS : std::size(SHORTCUTS);
    for (std::size_t i = first; i < end; ++i) {
        const Shortcut& shortcut = SHORTCUTS[i];
        if (!input.GetKeyDown(shortcut.key)) continue;
        (this->*shortcut.action)();
        return;
    }
}

std::string DebugPanel::TimerText(float elapsedSeconds) {
    const long milliseconds = std::lround(static_cast<double>(std::max(0.0f, elapsedSeconds)) * 1000.0);
    std::string fraction = std::to_string(milliseconds % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    return engine::Log::Format("{0}.{1}", milliseconds / 1000, fraction);
}

void DebugPanel::ShowPatternInfo(const Pattern& pattern) {
    if (infoText) infoText->SetText(pattern.data ? pattern.data->name() : std::string());
}

void DebugPanel::ResetStatics() {
    isPanelOpened = false;
    isMeleeOnlyMode = false;
    joystickUIDisabled = false;
    fpsEnabled = false;
    timerEnabled = false;
    infoEnabled = false;
    godModeEnabled = false;
    debugBuild = DEBUG_BUILD;
}

}  // namespace game
