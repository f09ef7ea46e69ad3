#pragma once

namespace game {

// Which hit particles a pawn's effects emit.
enum class PawnEffectType { Basic = 0, Critical = 1, Headshot = 2 };

}  // namespace game
