#pragma once
// An animation clip as the animator needs it: its length, whether it loops, the events it
// fires at set times, the keyframed curves of its bones, and the root motion it carries (a
// steady velocity and turn rate, plus a keyframed root curve, in the animated object's own
// space). Clips are authored inside their controller's states
// (engine/anim/animator_controller.hpp); one without curves poses no bone.
#include <string>
#include <vector>

#include "engine/anim/bone_curve.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

class Fields;

struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string functionName;
    // The optional argument handed to the operation.
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;

    void Describe(Fields& f);
};

class AnimationClip final : public Object {
  public:
    AnimationClip() = default;
    explicit AnimationClip(std::string clipName, float clipLength = 1.0f, bool looping = false)
        : length(clipLength), loop(looping), clipName_(std::move(clipName)) {}

    const std::string& name() const override { return clipName_; }
    void Describe(Fields& f);

    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;
    Vector3 rootVelocity{0.0f};
    float rootTurnRate = 0.0f;  // degrees per second about the up axis
    std::vector<BoneCurve> curves;
    RootMotionCurve rootMotion;

    // Where a clock `seconds` into the state reads the curves: wrapped into the clip when
    // it loops, else held at its ends.
    float SampleTime(float seconds) const;
    // The root's displacement and turn (degrees about up) while the clock goes from `from`
    // to `to`, the steady velocity and turn rate included; a looping clip adds its curve's
    // whole-loop travel once per loop passed.
    Vector3 RootDisplacement(float from, float to) const;
    float RootTurn(float from, float to) const;

  private:
    std::string clipName_;
};

}  // namespace engine
