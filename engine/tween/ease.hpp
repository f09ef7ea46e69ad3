#pragma once
// Easing: the standard curves by name, and any callable float(float) (such as an authored
// keyframed curve) where a tween takes an ease. Both map progress 0..1 to eased progress;
// back, elastic and bounce curves may leave 0..1 between the ends.
#include <functional>

namespace engine::tween {

enum class Ease {
    Linear = 0,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

using EaseFunction = std::function<float(float)>;

// t is clamped to 0..1; every curve gives exactly 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

}  // namespace engine::tween
