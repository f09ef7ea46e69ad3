#pragma once
// One finger's record, from its first event until it lifts: where it is, where it started
// and when, in pixels and in fractions of the screen's width on both axes.
#include "engine/core/math.hpp"
#include "engine/input/touch.hpp"

namespace game {

struct TouchData {
    engine::Touch touch;  // refreshed on every event
    engine::Vector3 pixelPosition{0.0f};
    engine::Vector3 initialPixelPosition{0.0f};  // the aim controls' drag origin; only they write it
    engine::Vector3 position{0.0f};              // pixelPosition / screen width
    engine::Vector3 initialPosition{0.0f};
    float onPressededTime = 0.0f;  // unscaled

    TouchData(const engine::Touch& fingerTouch, engine::Vector2 widthFraction, float now)
        : touch(fingerTouch),
          pixelPosition(fingerTouch.position.x, fingerTouch.position.y, 0.0f),
          position(widthFraction.x, widthFraction.y, 0.0f),
          initialPosition(position),
          onPressededTime(now) {}
};

}  // namespace game
