#pragma once
// Bends a chain of bones so that an axis of the aimed transform (a child of the last bone,
// or the last bone itself) points at the target. Each bone takes its weight's share of
// the turn still left when it is reached, so the bend spreads along the chain; repeated
// passes remove the error that turning an earlier bone leaves. The position weight blends
// the result with the animated pose; the rotation weight also rolls the last bone so the
// aimed transform's up stays as near the world's up as the aim allows.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/ik/ik_solver.hpp"

namespace engine {
class Fields;
class Transform;
}  // namespace engine

namespace engine::ik {

struct IKBone {
    Ref<Transform> transform;
    float weight = 1.0f;
};

class AimSolver final : public IKSolver {
  public:
    AimSolver() { rotationWeight = 0.0f; }

    // Root first.
    std::vector<IKBone> bones;
    Ref<Transform> transform;
    // The aimed direction, in the aimed transform's own space.
    Vector3 axis = math::Forward;
    // The target's position, unless a target transform is set.
    Vector3 target{0.0f};
    Ref<Transform> targetTransform;
    int iterations = 4;

    void AddBone(Transform* bone, float weight = 1.0f) { bones.push_back({Ref<Transform>(bone), weight}); }
    void Solve() override;
    // Authored: the weights, axis, target, target transform and iterations; the chain and
    // the aimed transform are given by the solver's owner.
    void Describe(Fields& f);
};

}  // namespace engine::ik
