#include "game/ui/screens/game_screen.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/ui/screens/game_ui.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool GAME_SCREEN_REGISTERED =
    engine::ComponentTypes::Register<GameScreen>("GameScreen");
}

void GameScreen::Describe(engine::Fields& f) {
    f("type", type);
    f("playToggleSequence", playToggleSequence);
}

void GameScreen::Awake() {
    canvasGroup_ = GetComponent<engine::CanvasGroup>();
}

engine::CanvasGroup* GameScreen::canvasGroup() {
    // A screen registered while inactive has not awoken yet.
    if (!canvasGroup_) canvasGroup_ = GetComponent<engine::CanvasGroup>();
    return canvasGroup_.get();
}

void GameScreen::Open() {
    if (open_) return;
    open_ = true;
    StopToggle();
    if (!playToggleSequence) {
        gameObject()->SetActive(true);
        return;
    }
    StartToggle(1.0f);
}

void GameScreen::Close() {
    if (!open_) return;
    open_ = false;
    StopToggle();
    if (!playToggleSequence) {
        gameObject()->SetActive(false);
    } else {
        StartToggle(0.0f);
    }
    EventManager::UI().OnGameScreenClosing.Invoke(this);
}

void GameScreen::StartToggle(float target) {
    // Without a UI root there is no host that outlives the screen's own object: switch at once.
    if (!GameUI::I) {
        gameObject()->SetActive(target > 0.0f);
        if (engine::CanvasGroup* group = canvasGroup()) group->SetAlpha(target);
        return;
    }
    toggleRoutine_ = GameUI::I->StartSequence(ToggleSequence(target), this);
}

void GameScreen::StopToggle() {
    toggling_ = false;
    if (toggleRoutine_.IsRunning() && GameUI::I) GameUI::I->StopSequence(toggleRoutine_);
    toggleRoutine_ = {};
}

engine::Sequence GameScreen::ToggleSequence(float target) {
    engine::CanvasGroup* group = canvasGroup();
    float startAlpha = gameObject()->activeSelf() && group ? group->alpha() : 0.0f;
    gameObject()->SetActive(true);
    if (group) group->SetAlpha(startAlpha);
    toggling_ = true;
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::unscaledDeltaTime() / TOGGLE_DURATION;
        if (group) group->SetAlpha(engine::math::Lerp(startAlpha, target, Curves::easeOut.Evaluate(t)));
        toggleSequenceUpdatedEvent.Invoke();
        co_yield nullptr;
    }
    toggling_ = false;
    if (target <= 0.0f) gameObject()->SetActive(false);
}

}  // namespace game
