#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::normalizedValue() const {
    return math::InverseLerp(minValue, maxValue, value_);
}

void Slider::Set(float value, bool notify) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float v = math::Clamp(value, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged(v);
}

}  // namespace engine
