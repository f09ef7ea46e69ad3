#pragma once

namespace game {

enum class CombatType { None = -1, Ranged = 0, Melee = 1, External = 2 };

}  // namespace game
