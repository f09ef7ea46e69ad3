#include "game/ui/hud/health_bar_base.hpp"

#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/canvas_group_fade.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/ui/hud/hud_host.hpp"

namespace game {

namespace math = engine::math;

void HealthBarBase::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("barImage", barImage);
    f("damageIndicatorImage", damageIndicatorImage);
    f("canvasGroup", canvasGroup);
}

void HealthBarBase::Redraw(float health, float maxHealth) {
    engine::Image* bar = barImage.get();
    if (!bar) return;
    float oldFill = bar->fillAmount();
    bar->SetFillAmount(math::InverseLerp(0.0f, maxHealth, health));
    engine::SequenceRunner& routines = engine::Engine::Current().routines();
    if (damageIndicatorRoutine) routines.Stop(damageIndicatorRoutine);
    damageIndicatorRoutine = {};
    if (bar->fillAmount() > oldFill) {
        if (engine::Image* trail = damageIndicatorImage.get()) trail->SetFillAmount(bar->fillAmount());
        return;
    }
    damageIndicatorRoutine =
        routines.Start(TrailSequence(), HudHost::Host(this), engine::SequencePhase::Frame, this);
}

engine::Sequence HealthBarBase::TrailSequence() {
    if (!damageIndicatorImage || !barImage) co_return;
    float start = damageIndicatorImage->fillAmount();
    float t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::deltaTime() / TRAIL_SECONDS;
        damageIndicatorImage->SetFillAmount(
            math::Lerp(start, barImage->fillAmount(), Curves::smooth.Evaluate(t)));
        co_yield nullptr;
        if (!damageIndicatorImage || !barImage) co_return;
    }
    OnDamageAnimEnd();
}

void HealthBarBase::ToggleVisibility(engine::Animator* anim, bool& visible, bool show) {
    if (show == visible) return;
    visible = show;
    if (anim) anim->SetTrigger(show ? AnimHash::SHOW : AnimHash::HIDE);
}

void HealthBarBase::Show() {
    FadeTo(1.0f);
}

void HealthBarBase::Hide() {
    FadeTo(0.0f);
}

void HealthBarBase::FadeTo(float alpha) {
    engine::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    engine::tween::Kill(group);
    engine::tween::Fade(group, alpha, FADE_SECONDS);
}

}  // namespace game
