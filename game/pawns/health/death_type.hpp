#pragma once

namespace game {

// How a pawn died, decided once at its death.
enum class DeathType { Regular = 0, Melee = 1, Sniper = 2, Legshot = 3, Headshot = 4, Explosive = 5 };

}  // namespace game
