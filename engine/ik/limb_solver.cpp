/*
 * Solves a two-bone limb in closed form, without iterating. It blends the goal by the position
 * weight, places the elbow by the law of cosines, then turns the upper bone, the lower bone and
 * the end bone in that order, since each turn relies on the pose left by the one before.
 */
#include "engine/ik/limb_solver.hpp"

#include <algorithm>
#include <cmath>

#include "engine/reflect/fields.hpp"
#include "engine/scene/transform.hpp"

namespace engine::ik {

namespace {
// Crossing with up gives zero when v is vertical, so right is tried then.
Vector3 AnyPerpendicular(const Vector3& v) {
    Vector3 p = math::Normalize(glm::cross(v, math::Up));
    return p != Vector3(0.0f) ? p : math::Normalize(glm::cross(v, math::Right));
}
}  // namespace

void LimbSolver::Solve() {
    if (!bone1 || !bone2 || !bone3) return;
    float posWeight = math::Clamp01(positionWeight), rotWeight = math::Clamp01(rotationWeight);
    if (posWeight <= 0.0f && rotWeight <= 0.0f) return;

    Vector3 goalPosition = target ? target->position() : targetPosition;
    Quaternion goalRotation = target ? target->rotation() : targetRotation;
    Quaternion animatedEnd = bone3->rotation();

    Vector3 p1 = bone1->position(), p2 = bone2->position(), p3 = bone3->position();
    float upper = math::Distance(p1, p2), lower = math::Distance(p2, p3);
    // A bone of almost no length has no direction to turn and would put a zero into the division
    // for the elbow angle.
    if (upper <= 1e-6f || lower <= 1e-6f) return;

    if (posWeight > 0.0f) {
        Vector3 goal = math::Lerp(p3, goalPosition, posWeight);
        Vector3 toGoal = goal - p1;
        float reach = math::Magnitude(toGoal);
        // A goal on top of the root gives no direction, so the current root-to-end line stands in,
        // then the upper bone's.
        Vector3 dir = reach > 1e-6f ? toGoal / reach : math::Normalize(p3 - p1);
        if (dir == Vector3(0.0f)) dir = math::Normalize(p2 - p1);

        Vector3 bendFrom = bendGoal ? bendGoal->position() - p1 : p2 - p1;
        Vector3 bend = math::Normalize(math::ProjectOnPlane(bendFrom, dir));
        if (bend == Vector3(0.0f)) bend = AnyPerpendicular(dir);

        // Out of reach the limb lies straight toward the goal; too near, it folds fully.
        float distance = std::clamp(reach, std::fabs(upper - lower), upper + lower);
        // Law of cosines for the angle at the root. With upper 3, lower 4 and distance 5 the
        // cosine is 18 / 30 = 0.6, which puts the elbow 1.8 along dir and 2.4 toward the bend.
        float cosAngle = (upper * upper + distance * distance - lower * lower) / (2.0f * upper * distance);
        float angle = std::acos(math::Clamp(cosAngle, -1.0f, 1.0f));
        Vector3 elbow = p1 + upper * (std::cos(angle) * dir + std::sin(angle) * bend);
        Vector3 end = p1 + dir * distance;

        bone1->SetRotation(math::FromToRotation(p2 - p1, elbow - p1) * bone1->rotation());
        // Read again because turning bone1 has carried the end along, so p3 no longer holds its
        // position.
        Vector3 movedEnd = bone3->position();
        bone2->SetRotation(math::FromToRotation(movedEnd - elbow, end - elbow) * bone2->rotation());
    }
    // Needed even at rotation weight 0: it restores the world rotation saved before the bones
    // above were turned.
    bone3->SetRotation(math::Slerp(animatedEnd, goalRotation, rotWeight));
}

void LimbSolver::Describe(Fields& f) {
    f("positionWeight", positionWeight);
    f("rotationWeight", rotationWeight);
    f("bone1", bone1);
    f("bone2", bone2);
    f("bone3", bone3);
    f("targetPosition", targetPosition);
    f("targetRotation", targetRotation);
    f("target", target);
    f("bendGoal", bendGoal);
}

}  // namespace engine::ik
