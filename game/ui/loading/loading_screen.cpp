#include "game/ui/loading/loading_screen.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/loading_progress.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/presentation/audio/music_handler.hpp"
#include "game/presentation/audio/music_system.hpp"
#include "game/ui/debug/debug_panel.hpp"
#include "game/ui/screens/game_ui.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool LOADING_SCREEN_REGISTERED =
    engine::ComponentTypes::Register<LoadingScreen>("LoadingScreen");
[[maybe_unused]] const bool LOADING_SCREEN_OPERATIONS_REGISTERED =
    engine::Operations::Register<LoadingScreen>("LoadingScreen",
                                                {{"ToggleDebugPanel", &LoadingScreen::ToggleDebugPanel}});

struct InfoStep {
    float above;
    const char* text;
};
// Tested from the top; a fill must be strictly above a step's bound.
constexpr InfoStep INFO_STEPS[] = {
    {0.9f, "Done"},        {0.8f, "Checking weather"}, {0.6f, "Reloading weapons"},
    {0.4f, "Fixing bugs"}, {0.2f, "Hiding aliens"},
};
constexpr const char* FIRST_INFO = "Fueling helicopters";
}  // namespace

const char* LoadingScreen::InfoText(float fill) {
    for (const InfoStep& step : INFO_STEPS) {
        if (fill > step.above) return step.text;
    }
    return FIRST_INFO;
}

float LoadingScreen::progress() const {
    return LoadingProgress::progress();
}

void LoadingScreen::SetProgress(float value) {
    LoadingProgress::Set(value);
}

void LoadingScreen::Describe(engine::Fields& f) {
    f("loadingBarFill", loadingBarFill);
    f("infoText", infoText);
    f("fadeInDuration", fadeInDuration);
    f("fadeOutDuration", fadeOutDuration);
}

void LoadingScreen::Awake() {
    canvasGroup_ = GetComponent<engine::CanvasGroup>();
    if (canvasGroup_) {
        canvasGroup_->blocksRaycasts = true;
        canvasGroup_->SetAlpha(1.0f);
    }
    loadingBarAnimationCo_ = StartSequence(LoadingBarAnimation());
    EventManager::onLoadingScreenOpened().Invoke();
}

void LoadingScreen::ShowFill(float value) {
    fill_ = value;
    if (loadingBarFill) loadingBarFill->SetFillAmount(value);
}

engine::Sequence LoadingScreen::LoadingBarAnimation() {
    ShowFill(0.0f);
    while (true) {
        if (fill_ >= 1.0f) {
            ShowFill(1.0f);
            co_return;
        }
        // The bar never passes 1, whatever the progress asked for.
        float target = std::min(progress(), 1.0f);
        ShowFill(engine::math::MoveTowards(fill_, target, FILL_SPEED * engine::Time::deltaTime()));
        if (infoText) infoText->SetText(InfoText(fill_));
        co_yield nullptr;
    }
}

engine::Sequence LoadingScreen::FadeIntoGameSequence() {
    engine::CanvasGroup* group = canvasGroup_.get();
    if (group) group->SetAlpha(1.0f);
    EventManager::onLoadingScreenClosing().Invoke();
    for (float t = 0.0f; t <= 1.0f; t += engine::Time::unscaledDeltaTime() / fadeInDuration) {
        if (group) group->SetAlpha(Curves::smooth.Evaluate(1.0f - t));
        co_yield nullptr;
    }
    if (group) {
        group->SetAlpha(0.0f);
        group->blocksRaycasts = false;
    }
    if (MusicSystem::I && MusicSystem::I->musicHandler) MusicSystem::I->musicHandler->StartMusic();
}

engine::Sequence LoadingScreen::FadeOutOfGameSequence() {
    if (loadingBarAnimationCo_.IsRunning()) StopSequence(loadingBarAnimationCo_);
    engine::CanvasGroup* group = canvasGroup_.get();
    if (infoText) infoText->SetText("");
    if (group) group->SetAlpha(0.0f);
    SetProgress(0.0f);
    ShowFill(0.0f);
    for (float t = 0.0f; t <= 1.0f; t += engine::Time::unscaledDeltaTime() / fadeOutDuration) {
        if (group) group->SetAlpha(Curves::smooth.Evaluate(t));
        co_yield nullptr;
    }
    if (group) {
        group->SetAlpha(1.0f);
        group->blocksRaycasts = true;
    }
    EventManager::onLoadingScreenOpened().Invoke();
}

void LoadingScreen::ToggleDebugPanel() {
    if (GameUI::I && GameUI::I->debugPanel) GameUI::I->debugPanel->OpenPanel(false);
}

}  // namespace game
