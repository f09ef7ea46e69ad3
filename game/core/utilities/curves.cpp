/*
 * Builds curves from short key lists, each key giving time, value and then two slopes, with times
 * running from 0 to 1. The factories make a new curve per call, and the shared constants are those
 * factories called with height 1. SetCurveLinear instead works on an existing curve, deriving the
 * slopes from its keys.
 */
#include "game/core/utilities/curves.hpp"

#include <cstddef>
#include <vector>

namespace game::Curves {

using engine::AnimationCurve;
using engine::Keyframe;

AnimationCurve CreateStraight(float h) {
    return AnimationCurve({{0, h, 0, 0}, {1, h, 0, 0}});
}
AnimationCurve CreateLinear(float h) {
    // Slope 1 matches the rise only for h = 1; with h = 2, SetCurveLinear would set the slope
    // between the keys to 2.
    return AnimationCurve({{0, 0, 1, 1}, {1, h, 1, 1}});
}
AnimationCurve CreateSmooth(float h) {
    return AnimationCurve({{0, 0, 0, 0}, {1, h, 0, 0}});
}
AnimationCurve CreateSmoothInverse(float h) {
    return AnimationCurve({{0, h, 0, 0}, {1, 0, 0, 0}});
}
AnimationCurve CreateEaseIn(float h) {
    return AnimationCurve({{0, 0, 0, 0}, {1, h, 1, 1}});
}
AnimationCurve CreateEaseOut(float h) {
    return AnimationCurve({{0, 0, 1, 1}, {1, h, 0, 0}});
}
AnimationCurve CreateWave(float h) {
    return AnimationCurve({{0, 0, 0, 0}, {0.5f, h, 0, 0}, {1, 0, 0, 0}});
}
AnimationCurve CreateWaveSharp(float h) {
    return AnimationCurve({{0, 0, 1, 1}, {0.5f, h, 0, 0}, {1, 0, -1, 1}});
}

// Defined in this order, which is the order they are built in.
const AnimationCurve straight = CreateStraight(1);
const AnimationCurve linear = CreateLinear(1);
const AnimationCurve smooth = CreateSmooth(1);
const AnimationCurve easeIn = CreateEaseIn(1);
const AnimationCurve easeOut = CreateEaseOut(1);
const AnimationCurve wave = CreateWave(1);
const AnimationCurve waveSharp = CreateWaveSharp(1);

namespace {
// Keys at one time would give an infinite slope, which an authored file cannot hold.
float Slope(const Keyframe& a, const Keyframe& b) {
    float dt = b.time - a.time;
    return dt == 0.0f ? 0.0f : (b.value - a.value) / dt;
}
}  // namespace

void SetCurveLinear(AnimationCurve& curve) {
    // Slopes are written to a copy and handed back in one SetKeys call; times and values stay as
    // they were.
    std::vector<Keyframe> keys = curve.keys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The test for 0 also keeps i - 1 from wrapping round, as the index is unsigned.
        keys[i].inSlope = i == 0 ? 0.0f : Slope(curve.keys()[i - 1], curve.keys()[i]);
        keys[i].outSlope = i + 1 == keys.size() ? 0.0f : Slope(curve.keys()[i], curve.keys()[i + 1]);
    }
    curve.SetKeys(std::move(keys));
}

}  // namespace game::Curves
