#pragma once
// The player's combat part: the combat mode the player is in. The inventory sets the mode to
// the kind of each weapon it puts in the player's hand.
#include "game/core/records/combat_type.hpp"
#include "game/pawns/combat/pawn_combat_system.hpp"

namespace game {

class PlayerCombatSystem : public PawnCombatSystem {
  public:
    CombatType mode = CombatType::None;
};

}  // namespace game
