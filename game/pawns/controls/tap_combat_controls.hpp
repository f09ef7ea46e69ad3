#pragma once
// The default combat controls: a tap attacks what lies under the finger. While a live enemy
// other than a turret is close, the player's combat mode switches to melee by itself, and back
// to ranged a second after the enemy has left the range; a close turret holds the mode.
#include "game/pawns/controls/combat_controls.hpp"

namespace game {

class TapCombatControls : public CombatControls {
  public:
    static constexpr float MELEE_RANGE = 3.0f;        // in ranged mode
    static constexpr float MELEE_EXTRA_RANGE = 5.0f;  // in melee mode, so it holds a little farther
    static constexpr float meleeCooldown = 1.0f;      // seconds of melee mode after the victim left
    static constexpr float OFFSET_RESET_DURATION = 0.5f;

    float timer = 0.0f;  // melee mode left after the victim has gone

    // Hides the crosshair and eases the view's aim offsets back.
    void Setup(ControlsBase* owner) override;
    void Tick() override;
    void OnTapped(TouchData& touch) override;

  private:
    void ToggleNearbyVictim(bool nearby);
};

}  // namespace game
