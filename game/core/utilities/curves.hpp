#pragma once
// The shared easing curves, built once with height 1, and the factories they come from.
// Slopes are fixed numbers that do not scale with the height.
#include "engine/core/animation_curve.hpp"

namespace game::Curves {

extern const engine::AnimationCurve straight;
extern const engine::AnimationCurve linear;
extern const engine::AnimationCurve smooth;
extern const engine::AnimationCurve easeIn;
extern const engine::AnimationCurve easeOut;
extern const engine::AnimationCurve wave;
extern const engine::AnimationCurve waveSharp;

engine::AnimationCurve CreateStraight(float height);
engine::AnimationCurve CreateLinear(float height);
engine::AnimationCurve CreateSmooth(float height);
engine::AnimationCurve CreateSmoothInverse(float height);
engine::AnimationCurve CreateEaseIn(float height);
engine::AnimationCurve CreateEaseOut(float height);
engine::AnimationCurve CreateWave(float height);
engine::AnimationCurve CreateWaveSharp(float height);

// Rewrites the slopes so that each piece runs straight from key to key; the first key's
// in-slope and the last key's out-slope become 0, as does a slope across keys at one time.
void SetCurveLinear(engine::AnimationCurve& curve);

}  // namespace game::Curves
