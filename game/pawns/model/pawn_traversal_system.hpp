#pragma once
// The pawn's traversal part, cached by the pawn; the traversal behaviours (runs, jumps,
// ziplines, climbs) extend it.
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class PawnTraversalSystem : public PawnComponent {};

}  // namespace game
