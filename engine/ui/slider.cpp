/*
 * Keeps a slider's value within its bounds; loading and both public setters go through Set, which
 * alone writes the value.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"

namespace engine {

namespace {
[[maybe_unused]] const bool SLIDER_REGISTERED = ComponentTypes::Register<Slider>("Slider");
}

void Slider::Describe(Fields& f) {
    Selectable::Describe(f);
    f("minValue", minValue);
    f("maxValue", maxValue);
    f("wholeNumbers", wholeNumbers);
    // Described after the bounds and into a local, so Set can clamp it against the new ones.
    float value = value_;
    f("value", value);
    // Also when unchanged: new bounds may clamp it.
    Set(value, false);
}

float Slider::normalizedValue() const {
    return math::InverseLerp(minValue, maxValue, value_);
}

void Slider::Set(float value, bool notify) {
    // Bounds given in reverse still work: 10 and 0 clamp to 0 to 10.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float v = math::Clamp(value, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    // Stored before the event, so listeners read the new value.
    value_ = v;
    if (notify) onValueChanged(v);
}

}  // namespace engine
