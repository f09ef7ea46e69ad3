#pragma once

namespace game {

// The kind of a pawn's current traversal behaviour.
enum class TraversalType { Normal = 0, Zipline = 1, Climbing = 2, Jumping = 3 };

}  // namespace game
