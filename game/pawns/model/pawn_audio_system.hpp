#pragma once
// The pawn's sound part, cached by the pawn; its footsteps and voice extend it with the
// pawn's audio.
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class PawnAudioSystem : public PawnComponent {};

}  // namespace game
