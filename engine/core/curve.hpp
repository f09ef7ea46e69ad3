#pragma once
// A keyframed curve: keys with time, value and in and out slopes, evaluated by cubic
// Hermite interpolation between neighbouring keys. Outside its keys the nearest key holds.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inSlope = 0;
    float outSlope = 0;
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // Keys are kept in time order.
    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    void AddKey(const Keyframe& key);
    int length() const { return static_cast<int>(keys_.size()); }

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    bool operator==(const AnimationCurve&) const = default;

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
