#pragma once
// A value between a minimum and a maximum (whole numbers when asked), with an event when
// it changes; setting it without notification changes it silently.
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Slider final : public Selectable {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    // Each listener is guarded on its own.
    Event<float> onValueChanged{"A value-changed listener", this};

    float value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(math::LerpUnclamped(minValue, maxValue, math::Clamp01(t))); }

    // The authored value is set without notification.
    void Describe(Fields& f) override;

  private:
    void Set(float value, bool notify);
    float value_ = 0.0f;
};

}  // namespace engine
