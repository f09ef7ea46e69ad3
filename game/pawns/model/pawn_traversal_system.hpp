#pragma once
// The pawn's traversal part: how it moves along the level (runs, jumps, ziplines, climbs).
// The pawn caches it so that its other parts reach it without a search.
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class PawnTraversalSystem : public PawnComponent {};

}  // namespace game
