#pragma once
// Two-bone limb: turns the upper and lower bone so the end bone reaches the target, bending
// in the plane of the bend goal (or of the limb's current bend). A target beyond reach
// straightens the limb toward it. The position weight moves the goal from the animated end
// toward the target; the rotation weight turns the end bone from its animated rotation to
// the target's.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/ik/ik_solver.hpp"

namespace engine {
class Fields;
class Transform;
}  // namespace engine

namespace engine::ik {

class LimbSolver final : public IKSolver {
  public:
    Ref<Transform> bone1;  // upper
    Ref<Transform> bone2;  // lower
    Ref<Transform> bone3;  // end
    // The target, unless a target transform is set (its position and rotation then count).
    Vector3 targetPosition{0.0f};
    Quaternion targetRotation = math::Identity;
    Ref<Transform> target;
    // The limb bends toward this point when set.
    Ref<Transform> bendGoal;

    void Solve() override;
    // Authored: the weights, the three bones, the target and the bend goal.
    void Describe(Fields& f);
};

}  // namespace engine::ik
