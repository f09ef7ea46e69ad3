#pragma once
// The player's combat part: the combat mode (ranged, melee, a mounted gun) and the switch
// between the stored weapons, with a cooldown between unforced switches.
#include "engine/sequence/sequence.hpp"
#include "game/core/records/combat_type.hpp"
#include "game/pawns/combat/pawn_combat_system.hpp"

namespace game {

class PlayerCombatSystem : public PawnCombatSystem {
  public:
    static constexpr float SWITCH_COOLDOWN = 0.5f;
    static constexpr float HOLSTER_DURATION = 0.25f;

    CombatType mode = CombatType::None;
    float allowedCombatModeSwitchTime = 0.0f;  // an unforced change before it is refused

    // Unless forced, refused within the cooldown; unless a first equip, also refused for the
    // current mode, a mode without a stored weapon, while attacking or while locked. An
    // accepted change holsters the weapon in play and draws the stored one of the mode.
    void SetCombatMode(CombatType combatMode, bool force = false, bool firstEquipTime = false);

  private:
    engine::Sequence SwitchWeaponsSequence(CombatType combatMode);

    engine::SequenceHandle switchRoutine_;
};

}  // namespace game
