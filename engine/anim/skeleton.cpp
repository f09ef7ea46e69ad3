/*
 * Turns bone paths into flat indices, then samples, blends and applies poses by those indices.
 * Bind appends to three parallel vectors, so one index names a bone's transform, path and rest
 * values. BindClip resolves a clip's paths ahead of time, which leaves Sample with no path
 * lookups.
 */
#include "engine/anim/skeleton.hpp"

#include <algorithm>

#include "engine/anim/animation_clip.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

namespace {
// The character after the prefix must be a slash: "Gun/Slide" is under "Gun", "GunRack" is not.
bool AtOrUnder(std::string_view path, std::string_view top) {
    return path.size() >= top.size() && path.compare(0, top.size(), top) == 0 &&
           (path.size() == top.size() || path[top.size()] == '/');
}
}  // namespace

int Skeleton::Bind(Transform& root, const std::string& path) {
    auto known = std::find(paths_.begin(), paths_.end(), path);
    if (known != paths_.end()) return static_cast<int>(known - paths_.begin());
    // The empty path is the animated object itself (an interface element scaling in place).
    Transform* bone = path.empty() ? &root : root.Find(path);
    // A miss isn't stored, so a later Bind of the same path searches again.
    if (!bone) return -1;
    bones_.emplace_back(bone);
    paths_.push_back(path);
    rest_.push_back({bone->localPosition(), bone->localRotation(), bone->localScale()});
    return static_cast<int>(bones_.size() - 1);
}

void Skeleton::BindClip(Transform& root, const AnimationClip& clip, std::vector<int>& curveBones) {
    curveBones.clear();
    for (const BoneCurve& curve : clip.curves) curveBones.push_back(Bind(root, curve.path));
}

void Skeleton::MaskWeights(const std::vector<std::string>& paths, std::vector<float>& out) const {
    out.clear();
    if (paths.empty()) return;
    for (const std::string& bone : paths_) {
        bool in =
            std::any_of(paths.begin(), paths.end(), [&](const std::string& p) { return AtOrUnder(bone, p); });
        out.push_back(in ? 1.0f : 0.0f);
    }
}

void Skeleton::Sample(const AnimationClip& clip, const std::vector<int>& curveBones, float clipTime,
                      Pose& pose) {
    for (std::size_t c = 0; c < clip.curves.size() && c < curveBones.size(); ++c) {
        int index = curveBones[c];
        // Skips curves without a bone (-1) and bones beyond the end of a shorter pose.
        if (index < 0 || static_cast<std::size_t>(index) >= pose.size()) continue;
        const BoneCurve& curve = clip.curves[c];
        BonePose& bone = pose[static_cast<std::size_t>(index)];
        // The pose's present value is passed along as the fallback, so the pose must hold sensible
        // values, such as the rest pose, before sampling. The engine:: prefix is needed because
        // the member Sample hides the free function.
        bone.position = engine::Sample(curve.position, clipTime, bone.position);
        bone.rotation = engine::Sample(curve.rotation, clipTime, bone.rotation);
        bone.scale = engine::Sample(curve.scale, clipTime, bone.scale);
    }
}

void Skeleton::Blend(Pose& into, const Pose& from, float weight, const std::vector<float>& mask) {
    if (weight <= 0.0f) return;
    for (std::size_t i = 0; i < into.size() && i < from.size(); ++i) {
        // With weight 0.5, a mask of 1 gives 0.5 and a mask of 0 leaves the bone alone. Bones past
        // the end of a mask count as 0.
        float w = mask.empty() ? weight : weight * (i < mask.size() ? mask[i] : 0.0f);
        if (w <= 0.0f) continue;
        // Also catches weights above 1, which the unclamped lerps would carry past the target.
        if (w >= 1.0f) {
            into[i] = from[i];
            continue;
        }
        into[i].position = math::LerpUnclamped(into[i].position, from[i].position, w);
        into[i].rotation = math::Lerp(into[i].rotation, from[i].rotation, w);
        into[i].scale = math::LerpUnclamped(into[i].scale, from[i].scale, w);
    }
}

void Skeleton::Apply(const Pose& pose) const {
    for (std::size_t i = 0; i < bones_.size() && i < pose.size(); ++i) {
        Transform* bone = bones_[i].get();
        // A dead bone keeps its slot, so the other indices stay right.
        if (!bone) continue;
        bone->SetLocalPositionAndRotation(pose[i].position, pose[i].rotation);
        bone->SetLocalScale(pose[i].scale);
    }
}

}  // namespace engine
