#include "game/ui/debug/debug_panel.hpp"

#include <cmath>

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"
#include "engine/core/static_resets.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/text.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/ui/screens/game_ui.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool DEBUG_PANEL_REGISTERED =
    engine::ComponentTypes::Register<DebugPanel>("DebugPanel");
[[maybe_unused]] const bool DEBUG_PANEL_OPERATIONS_REGISTERED = engine::Operations::Register<DebugPanel>(
    "DebugPanel", {
                      {"OpenPanel", &DebugPanel::OpenPanel},
                      {"ClosePanel", &DebugPanel::ClosePanel},
                      {"OpenAudioDebugPanel", &DebugPanel::OpenAudioDebugPanel},
                  });
[[maybe_unused]] const bool DEBUG_PANEL_RESET_REGISTERED =
    engine::StaticResets::Add("DebugPanel", &DebugPanel::ResetStatics);

#ifdef NDEBUG
constexpr bool DEBUG_BUILD = false;
#else
constexpr bool DEBUG_BUILD = true;
#endif

// The frame-time smoothing of the frame-rate text.
constexpr float FPS_SMOOTHING = 0.1f;

void Show(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void DebugPanel::Describe(engine::Fields& f) {
    f("panel", panel);
    f("popups", popups);
    f("fpsText", fpsText);
    f("timerText", timerText);
}

void DebugPanel::Awake() {
    Show(panel.get(), false);
    Show(popups.get(), false);
    if (fpsText) Show(fpsText->gameObject(), fpsEnabled);
    if (timerText) Show(timerText->gameObject(), timerEnabled);
    isPanelOpened = false;
    isMeleeOnlyMode = false;
}

bool DebugPanel::CantBeEnabled() {
    return !DEBUG_BUILD && GameConfig().debugPanelEnabled == 0;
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
    panelEnabled = active;
    Show(panel.get(), active);
    if (!active) {
        if (prevTimeScale > 0.0f) engine::Time::SetTimeScale(prevTimeScale);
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

void DebugPanel::OpenAudioDebugPanel() {
    if (GameUI::I && GameUI::I->audioDebugPanel) GameUI::I->audioDebugPanel->SetActive(true);
}

void DebugPanel::DebugUpdate() {
    const engine::Input& input = engine::Engine::Current().GetSystem<engine::Input>();
    if (!input.GetKey(engine::Key::LeftShift) && input.GetKeyDown(engine::Key::T)) {
        SetPanelActive(!panelEnabled, true);
    }
    if (fpsEnabled && fpsText) {
        fpsDeltaTime += (engine::Time::unscaledDeltaTime() - fpsDeltaTime) * FPS_SMOOTHING;
        if (fpsDeltaTime > 0.0f)
            fpsText->SetText(engine::Log::Format("{0}", std::lround(1.0f / fpsDeltaTime)));
    }
    if (timerEnabled && timerText && timerStartTime > 0.0f) {
        float elapsed = engine::Time::time() - timerStartTime;
        long milliseconds = std::lround(static_cast<double>(elapsed) * 1000.0);
        long seconds = milliseconds / 1000;
        long rest = milliseconds % 1000;
        std::string fraction = std::to_string(rest);
        fraction.insert(0, 3 - fraction.size(), '0');
        timerText->SetText(engine::Log::Format("{0}.{1}", seconds, fraction));
    }
}

void DebugPanel::ResetStatics() {
    isPanelOpened = false;
    isMeleeOnlyMode = false;
    joystickUIDisabled = false;
    fpsEnabled = false;
    timerEnabled = false;
}

}  // namespace game
