#pragma once
// The pawn's traversal part: how it moves along the level (runs, jumps, ziplines, climbs).
// The pawn caches it so that its other parts reach it without a search.
#include "game/pawns/model/pawn_component.hpp"
#include "game/pawns/traversal/traversal_type.hpp"

namespace game {

class PawnTraversalSystem : public PawnComponent {
  public:
    TraversalType type = TraversalType::Normal;  // kind of the current behaviour
};

}  // namespace game
