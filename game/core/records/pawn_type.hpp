#pragma once

namespace game {

enum class PawnType { Enemy = 0, Player = 1 };

}  // namespace game
