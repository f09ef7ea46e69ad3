#pragma once
// The pawn's traversal part, cached by the pawn; the traversal behaviours (runs, jumps,
// ziplines, climbs) extend it.
#include "game/pawns/model/pawn_component.hpp"
#include "game/pawns/traversal/traversal_type.hpp"

namespace game {

class PawnTraversalSystem : public PawnComponent {
  public:
    TraversalType type = TraversalType::Normal;  // kind of the current behaviour
};

}  // namespace game
