#include "engine/ik/aim_solver.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"
#include "engine/scene/transform.hpp"

namespace engine::ik {

void AimSolver::Solve() {
    Transform* aimedTransform = transform.get();
    if (positionWeight <= 0.0f || bones.empty() || !aimedTransform) return;
    std::vector<Transform*> chain;
    for (const IKBone& b : bones) {
        Transform* bone = b.transform.get();
        if (!bone) return;
        chain.push_back(bone);
    }
    Vector3 goal = targetTransform ? targetTransform->position() : target;
    float weight = std::min(positionWeight, 1.0f);

    std::vector<Quaternion> animated;
    for (Transform* bone : chain) animated.push_back(bone->localRotation());

    auto aim = [&] {
        for (std::size_t i = 0; i < chain.size(); ++i) {
            float left = 0.0f;
            for (std::size_t j = i; j < bones.size(); ++j) left += std::max(bones[j].weight, 0.0f);
            if (left <= 0.0f) break;
            float share = std::max(bones[i].weight, 0.0f) / left;
            Vector3 aimed = aimedTransform->TransformDirection(axis);
            Quaternion turn = math::FromToRotation(aimed, goal - aimedTransform->position());
            chain[i]->SetRotation(math::Slerp(math::Identity, turn, share) * chain[i]->rotation());
        }
    };
    auto level = [&] {
        Vector3 aimed = math::Normalize(aimedTransform->TransformDirection(axis));
        Vector3 up = math::ProjectOnPlane(aimedTransform->up(), aimed);
        Vector3 wanted = math::ProjectOnPlane(math::Up, aimed);
        if (math::SqrMagnitude(up) < 1e-8f || math::SqrMagnitude(wanted) < 1e-8f) return;
        float roll = math::SignedAngle(up, wanted, aimed) * std::min(rotationWeight, 1.0f);
        chain.back()->SetRotation(math::AngleAxis(roll, aimed) * chain.back()->rotation());
    };
    // Rolling moves an aimed point that is off the bone's pivot, so each pass aims again.
    for (int pass = 0; pass < std::max(iterations, 1); ++pass) {
        aim();
        if (rotationWeight > 0.0f) {
            level();
            aim();
        }
    }

    if (weight < 1.0f) {
        for (std::size_t i = 0; i < chain.size(); ++i) {
            chain[i]->SetLocalRotation(math::Slerp(animated[i], chain[i]->localRotation(), weight));
        }
    }
}

void AimSolver::Describe(Fields& f) {
    f("positionWeight", positionWeight);
    f("rotationWeight", rotationWeight);
    f("axis", axis);
    f("target", target);
    f("targetTransform", targetTransform);
    f("iterations", iterations);
}

}  // namespace engine::ik
