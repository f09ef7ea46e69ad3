#pragma once
// A pawn's health as a filled bar with a trailing fill (HealthBarBase). The bar redraws
// whenever its pawn's health is healed or damaged.
#include "engine/core/object.hpp"
#include "game/ui/hud/health_bar_base.hpp"

namespace game {

class Pawn;
class PawnHealth;

class HealthBar : public HealthBarBase {
  public:
    // Run time.
    engine::Ref<PawnHealth> pawnHealth;

    // Binds the bar to the pawn's health and draws it; the base shows no visibility animation.
    virtual void Setup(Pawn* pawn, bool animateVisibility);
    // Redraws from the current health.
    virtual void Refresh();
};

}  // namespace game
