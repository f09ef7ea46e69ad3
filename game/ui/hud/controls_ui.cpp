#include "game/ui/hud/controls_ui.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/ui/debug/debug_panel.hpp"
#include "game/ui/hud/hud_host.hpp"

namespace game {

namespace math = engine::math;
using engine::Vector2;

namespace {
[[maybe_unused]] const bool CONTROLS_UI_REGISTERED =
    engine::ComponentTypes::Register<ControlsUI>("ControlsUI");
}  // namespace

void ControlsUI::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("moveJoystickCanvasGroup", moveJoystickCanvasGroup);
    f("moveBgRect", moveBgRect);
    f("moveKnobRect", moveKnobRect);
}

bool ControlsUI::GatesPass() {
    return GameConfig().controlsJoystickVisible != 0 && !DebugPanel::joystickUIDisabled;
}

void ControlsUI::EnableMoveJoystick(Vector2 newPosition) {
    if (moveJoystickEnabled || !GatesPass()) return;
    moveJoystickEnabled = true;
    SetPosition(moveBgRect.get(), newPosition);
    SetPosition(moveKnobRect.get(), newPosition);
    StartFade(1.0f, FADE_IN_SECONDS);
}

void ControlsUI::UpdateMovementJoystick(Vector2 knobPosition) {
    if (!GatesPass() || !moveKnobRect || !moveBgRect) return;
    SetPosition(moveKnobRect.get(), knobPosition);
    Vector2 base = moveBgRect->anchoredPosition();
    Vector2 offset = moveKnobRect->anchoredPosition() - base;
    if (glm::length(offset) > KNOB_REACH)
        moveKnobRect->SetAnchoredPosition(base + math::Normalize(offset) * KNOB_REACH);
}

void ControlsUI::DisableMoveJoystick() {
    if (!moveJoystickEnabled || !GatesPass()) return;
    moveJoystickEnabled = false;
    if (GameConfig().controlsJoystickVisible == 1) StartFade(0.0f, FADE_OUT_SECONDS);
}

void ControlsUI::SetPosition(engine::RectTransform* rect, Vector2 newPosition) {
    engine::RectTransform* canvasRect = HudHost::CanvasRect(this);
    if (!rect || !canvasRect) return;
    Vector2 local;
    if (!engine::RectTransform::ScreenPointToLocalPointInRectangle(*canvasRect, newPosition, local)) return;
    rect->SetAnchoredPosition(local + canvasRect->rect().size() / 2.0f);
}

void ControlsUI::StartFade(float targetAlpha, float fadeDuration) {
    engine::Component* host = HudHost::Host(this);
    if (joystickFadeRoutine) host->StopSequence(joystickFadeRoutine);
    if (!moveJoystickCanvasGroup) return;
    joystickFadeRoutine =
        host->StartSequence(FadeElement(moveJoystickCanvasGroup.get(), targetAlpha, fadeDuration), this);
}

engine::Sequence ControlsUI::FadeElement(engine::CanvasGroup* canvasGroup, float targetAlpha,
                                         float fadeDuration) {
    engine::Ref<engine::CanvasGroup> group = canvasGroup;
    if (!group) co_return;
    float startAlpha = group->alpha();
    group->gameObject()->SetActive(true);
    float t = 0.0f;
    while (t < 1.0f) {
        t += fadeDuration > 0.0f ? engine::Time::deltaTime() / fadeDuration : 1.0f;
        group->SetAlpha(math::Lerp(startAlpha, targetAlpha, Curves::easeOut.Evaluate(t)));
        co_yield nullptr;
        if (!group) co_return;
    }
    if (targetAlpha == 0.0f) group->gameObject()->SetActive(false);
}

}  // namespace game
