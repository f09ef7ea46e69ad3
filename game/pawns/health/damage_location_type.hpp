#pragma once

namespace game {

// Where a hit landed on a pawn; PawnHealth::DamageLocationType.
enum class DamageLocationType { Generic = 0, Legs = 1, Body = 2, Head = 3 };

}  // namespace game
