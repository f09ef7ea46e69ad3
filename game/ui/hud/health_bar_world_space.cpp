#include "game/ui/hud/health_bar_world_space.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/pawns/graphics/anim_hash.hpp"
#include "game/pawns/health/pawn_health.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool HEALTH_BAR_WORLD_SPACE_REGISTERED =
    engine::ComponentTypes::Register<HealthBarWorldSpace>("HealthBarWorldSpace");
}  // namespace

void HealthBarWorldSpace::Describe(engine::Fields& f) {
    HealthBar::Describe(f);
    f("anim", anim);
}

void HealthBarWorldSpace::Setup(Pawn* pawn, bool animate) {
    // The first redraw sees the flag of the previous binding, false for a new bar.
    HealthBar::Setup(pawn, false);
    animateVisibility = animate;
    if (!animateVisibility) return;
    if (anim) anim->SetBool(AnimHash::VISIBLE, false);
    visible = false;
}

void HealthBarWorldSpace::Refresh() {
    if (animateVisibility && pawnHealth && pawnHealth->health < pawnHealth->maxHealth) ToggleVisibility(true);
    HealthBar::Refresh();
}

void HealthBarWorldSpace::OnDamageAnimEnd() {
    if (animateVisibility && pawnHealth && pawnHealth->health <= 0.0f) ToggleVisibility(false);
}

void HealthBarWorldSpace::ToggleVisibility(bool show) {
    HealthBarBase::ToggleVisibility(anim.get(), visible, show);
}

}  // namespace game
