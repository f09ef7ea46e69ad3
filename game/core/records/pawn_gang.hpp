#pragma once

namespace game {

// The enemy gang of an environment; it picks the skins and armour sets of its enemies.
enum class PawnGang { Default = 0, Gopnik = 1, Mexican = 2, Black = 3 };

}  // namespace game
