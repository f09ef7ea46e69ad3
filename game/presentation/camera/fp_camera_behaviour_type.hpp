#pragma once

namespace game {

// What the first-person camera looks at: ahead along the level path, at the target pawn,
// along a zipline, or at a scripted focus point.
enum class FPCameraBehaviourType { Normal = 0, Combat = 1, Zipline = 2, FocusPoint = 3 };

}  // namespace game
