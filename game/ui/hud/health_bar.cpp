#include "game/ui/hud/health_bar.hpp"

#include "engine/content/component_types.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool HEALTH_BAR_REGISTERED = engine::ComponentTypes::Register<HealthBar>("HealthBar");
}  // namespace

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
    if (const PawnHealth* health = pawnHealth.get()) Redraw(health->health, health->maxHealth);
}

}  // namespace game
