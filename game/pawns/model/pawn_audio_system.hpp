#pragma once
// The pawn's sound part: footsteps and voice of one pawn. The pawn caches it so that its
// other parts reach it without a search.
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class PawnAudioSystem : public PawnComponent {};

}  // namespace game
