#pragma once
// The health bar over an enemy or a turret. Bound with visibility animation it starts
// hidden, shows itself at the first damage and hides again once the trail after the killing
// hit has run.
#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "game/pawns/overhead_panel/i_overhead_health_bar.hpp"
#include "game/ui/hud/health_bar.hpp"

namespace game {

class HealthBarWorldSpace final : public HealthBar, public IOverheadHealthBar {
  public:
    // Authored.
    engine::Ref<engine::Animator> anim;

    // Run time.
    bool animateVisibility = false;
    bool visible = false;

    void Describe(engine::Fields& f) override;

    void Setup(Pawn* pawn, bool animate) override;
    void Refresh() override;
    void OnDamageAnimEnd() override;

    // Fires the show or hide animation when the bar is not already in that state.
    void ToggleVisibility(bool show);
};

}  // namespace game
