#pragma once
// One finger on the screen during one frame.
#include "engine/core/math.hpp"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    // Stable for the finger's life; the lowest id no other finger holds when it lands.
    int fingerId = 0;
    // Pixels, origin at the bottom left of the screen, y up.
    Vector2 position{0.0f};
    // Movement since the previous frame, in pixels.
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
    // Set when the test the interface installed on Input claims this touch.
    bool overUI = false;
};

}  // namespace engine
