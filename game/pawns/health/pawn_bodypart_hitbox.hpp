#pragma once
// A hitbox placed under a bone of the rig.
#include "game/pawns/health/pawn_hitbox.hpp"

namespace game {

class PawnBodypartHitbox : public PawnHitbox {};

}  // namespace game
