#pragma once
// A keyframed curve: keys in time order, evaluated by cubic Hermite interpolation between
// neighbouring keys, with slopes per unit of time (scaled by the key spacing). Outside the
// keys the nearest key's value holds. A value type, so authored records carry it by value.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inSlope = 0.0f;
    float outSlope = 0.0f;
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys are put in time order; keys with equal times keep their given order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    bool operator==(const AnimationCurve&) const = default;

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
