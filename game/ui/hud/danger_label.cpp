#include "game/ui/hud/danger_label.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/pawns/graphics/anim_hash.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool DANGER_LABEL_REGISTERED =
    engine::ComponentTypes::Register<DangerLabel>("DangerLabel");
}  // namespace

void DangerLabel::Awake() {
    EventManager::Fight().OnBossDanger.Add(this, &DangerLabel::OnBossDanger);
}

void DangerLabel::OnBossDanger(bool danger) {
    if (danger) {
        Show();
    } else {
        Hide();
    }
}

void DangerLabel::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("animator", animator);
}

void DangerLabel::Start() {
    if (!shown) gameObject()->SetActive(false);
}

void DangerLabel::Show() {
    if (shown) return;
    shown = true;
    // A hide still switching the label off would leave it hidden while marked shown.
    pendingDeactivation_.Kill();
    if (gameObject()->activeSelf()) {
        if (animator) animator->SetTrigger(AnimHash::SHOW);
    } else {
        gameObject()->SetActive(true);
    }
}

void DangerLabel::Hide() {
    if (!shown) return;
    shown = false;
    if (animator) animator->SetTrigger(AnimHash::HIDE);
    engine::SceneObject* object = gameObject();
    pendingDeactivation_ =
        engine::tween::DelayedCall(HIDE_SECONDS, [object] { object->SetActive(false); }).SetTarget(this);
}

}  // namespace game
