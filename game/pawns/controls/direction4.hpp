#pragma once

namespace game {

// A swipe's direction, also the way a dodge goes.
enum class Direction4 { Up = 0, Right = 1, Down = 2, Left = 3 };

}  // namespace game
