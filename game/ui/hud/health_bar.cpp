#include "game/ui/hud/health_bar.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/canvas_group_fade.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/ui/hud/hud_host.hpp"

namespace game {

namespace math = engine::math;

namespace {
[[maybe_unused]] const bool HEALTH_BAR_REGISTERED = engine::ComponentTypes::Register<HealthBar>("HealthBar");
}  // namespace

void HealthBar::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("barImage", barImage);
    f("damageIndicatorImage", damageIndicatorImage);
    f("canvasGroup", canvasGroup);
}

void HealthBar::Setup(Pawn* pawn, bool /*animateVisibility*/) {
    // The screen binds its bar at every opening: one listener per event, and none left on a
    // health the bar no longer shows.
    if (PawnHealth* previous = pawnHealth.get()) {
        previous->onHealEvent.Remove(this, &HealthBar::Refresh);
        previous->onTakeDamageEvent.Remove(this, &HealthBar::Refresh);
    }
    PawnHealth* health = pawn ? pawn->health.get() : nullptr;
    pawnHealth = health;
    Refresh();
    if (!health) return;
    health->onHealEvent.Add(this, &HealthBar::Refresh);
    health->onTakeDamageEvent.Add(this, &HealthBar::Refresh);
}

void HealthBar::Refresh() {
    PawnHealth* health = pawnHealth.get();
    engine::Image* bar = barImage.get();
    if (!health || !bar) return;
    float oldFill = bar->fillAmount();
    bar->SetFillAmount(math::InverseLerp(0.0f, health->maxHealth, health->health));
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

engine::Sequence HealthBar::TrailSequence() {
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

void HealthBar::OnDamageAnimEnd() {}

void HealthBar::Show() {
    FadeTo(1.0f);
}

void HealthBar::Hide() {
    FadeTo(0.0f);
}

void HealthBar::FadeTo(float alpha) {
    engine::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    engine::tween::Kill(group);
    engine::tween::Fade(group, alpha, FADE_SECONDS);
}

}  // namespace game
