#pragma once
// The pawn's combat part: its melee and ranged attacks. The pawn caches it so that its
// other parts reach it without a search.
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class PawnCombatSystem : public PawnComponent {};

}  // namespace game
