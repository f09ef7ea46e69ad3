#pragma once
// The bones an animator's clips pose, bound once by their paths under the animator's
// object into a flat list; a pose is one value per bone of that list, so poses of one
// skeleton are blended index by index and written back in one pass. Each bone's local
// values when it was first bound are its rest pose: what a clip without a curve for a bone
// (or a channel of it) gives that bone.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

class AnimationClip;
class Transform;

struct BonePose {
    Vector3 position{0.0f};
    Quaternion rotation = math::Identity;
    Vector3 scale{1.0f};
};
using Pose = std::vector<BonePose>;

class Skeleton {
  public:
    // The index of the bone at `path` under `root`, bound (its current local values its
    // rest) the first time; -1 when no transform is there.
    int Bind(Transform& root, const std::string& path);
    // For each curve of the clip, the index of its bone (-1 when it has none).
    void BindClip(Transform& root, const AnimationClip& clip, std::vector<int>& curveBones);
    std::size_t size() const { return bones_.size(); }
    const Pose& rest() const { return rest_; }

    // One weight per bone: 1 for a bone at or under one of the paths, else 0; empty (every
    // bone) when no path is given.
    void MaskWeights(const std::vector<std::string>& paths, std::vector<float>& out) const;
    // Writes the clip's channels at `clipTime` over the pose, bone by bone.
    static void Sample(const AnimationClip& clip, const std::vector<int>& curveBones, float clipTime,
                       Pose& pose);
    // Moves `into` toward `from` by `weight`, times the bone's mask weight when a mask is given;
    // rotations by a normalised lerp the short way, cheaper than a slerp and close to it.
    static void Blend(Pose& into, const Pose& from, float weight, const std::vector<float>& mask);
    // Writes the pose to the bones still alive.
    void Apply(const Pose& pose) const;

  private:
    std::vector<Ref<Transform>> bones_;
    std::vector<std::string> paths_;
    Pose rest_;
};

}  // namespace engine
