#pragma once
// The keyframed curves of a clip: per bone (named by its path under the animated object)
// position, rotation and scale keys, and the root motion of the whole model. Keys are in
// clip seconds, in time order; between two keys a value is interpolated (linearly, rotations
// along the short arc), before the first and after the last it holds that key's value.
// Sampling reads the keys in place and allocates nothing.
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class Fields;

struct Vector3Key {
    float time = 0.0f;
    Vector3 value{0.0f};
    void Describe(Fields& f);
};

// Authored as Euler angles in degrees ([x, y, z]) or as a quaternion ([x, y, z, w]).
struct RotationKey {
    float time = 0.0f;
    Quaternion value = math::Identity;
    void Describe(Fields& f);
};

struct FloatKey {
    float time = 0.0f;
    float value = 0.0f;
    void Describe(Fields& f);
};

// One bone's channels; a channel without keys leaves that part of the bone at rest.
struct BoneCurve {
    std::string path;  // e.g. "Hips/Belly/Chest", from the animator's object; "" is that object
    std::vector<Vector3Key> position;
    std::vector<RotationKey> rotation;
    std::vector<Vector3Key> scale;
    void Describe(Fields& f);
};

// Where the model's root has got to since the clip's start, in the animated object's own
// space: a displacement and a turn about the up axis in degrees.
struct RootMotionCurve {
    std::vector<Vector3Key> position;
    std::vector<FloatKey> yaw;
    bool empty() const { return position.empty() && yaw.empty(); }
    void Describe(Fields& f);
};

// The value of the keys at `time`; `fallback` when there are none.
Vector3 Sample(const std::vector<Vector3Key>& keys, float time, const Vector3& fallback);
Quaternion Sample(const std::vector<RotationKey>& keys, float time, const Quaternion& fallback);
float Sample(const std::vector<FloatKey>& keys, float time, float fallback);

}  // namespace engine
