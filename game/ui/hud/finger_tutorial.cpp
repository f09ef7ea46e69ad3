#include "game/ui/hud/finger_tutorial.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas_group_fade.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool FINGER_TUTORIAL_REGISTERED =
    engine::ComponentTypes::Register<FingerTutorial>("FingerTutorial");
}  // namespace

void FingerTutorial::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("canvasGroup", canvasGroup);
}

void FingerTutorial::Awake() {
    engine::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    group->SetAlpha(0.0f);
    group->gameObject()->SetActive(false);
}

void FingerTutorial::Show() {
    engine::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    group->gameObject()->SetActive(true);
    // A hide still fading must not switch the hint off under the new show.
    engine::tween::Kill(group);
    group->SetAlpha(0.0f);
    engine::tween::Fade(group, 1.0f, FADE_IN_SECONDS);
    engine::tween::DelayedCall(
        SHOWN_SECONDS, [this] { Hide(); }, true)
        .SetTarget(this);
}

void FingerTutorial::Hide() {
    engine::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    engine::tween::Kill(group);
    engine::tween::Fade(group, 0.0f, FADE_OUT_SECONDS).OnComplete([group] {
        group->gameObject()->SetActive(false);
    });
}

}  // namespace game
