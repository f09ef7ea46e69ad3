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

    // The passes turn copies of the world poses of the bones and of the aimed transform (the
    // last entry), and the bones are written once at the end: a turn moves what lies under the
    // bone, which the copies follow, instead of marking the bone's whole subtree changed.
    const std::size_t count = chain.size();
    std::vector<Transform*> posed = chain;
    posed.push_back(aimedTransform);
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;
    for (Transform* t : posed) {
        positions.push_back(t->position());
        rotations.push_back(t->rotation());
    }
    std::vector<char> moves(count * posed.size());  // moves[i * posed + k]: pose k turns with bone i
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t k = 0; k < posed.size(); ++k)
            moves[i * posed.size() + k] = posed[k]->IsChildOf(chain[i]);
    }
    auto turnBone = [&](std::size_t i, const Quaternion& turn) {
        const Vector3 pivot = positions[i];
        for (std::size_t k = 0; k < posed.size(); ++k) {
            if (!moves[i * posed.size() + k]) continue;
            if (posed[k] != chain[i]) positions[k] = pivot + turn * (positions[k] - pivot);
            rotations[k] = turn * rotations[k];
        }
    };
    const Quaternion& aimedRotation = rotations[count];
    const Vector3& aimedPosition = positions[count];

    auto aim = [&] {
        for (std::size_t i = 0; i < count; ++i) {
            float left = 0.0f;
            for (std::size_t j = i; j < bones.size(); ++j) left += std::max(bones[j].weight, 0.0f);
            if (left <= 0.0f) break;
            float share = std::max(bones[i].weight, 0.0f) / left;
            Vector3 aimed = aimedRotation * axis;
            Quaternion turn = math::FromToRotation(aimed, goal - aimedPosition);
            turnBone(i, math::Slerp(math::Identity, turn, share));
        }
    };
    auto level = [&] {
        Vector3 aimed = math::Normalize(aimedRotation * axis);
        Vector3 up = math::ProjectOnPlane(aimedRotation * math::Up, aimed);
        Vector3 wanted = math::ProjectOnPlane(math::Up, aimed);
        if (math::SqrMagnitude(up) < 1e-8f || math::SqrMagnitude(wanted) < 1e-8f) return;
        float roll = math::SignedAngle(up, wanted, aimed) * std::min(rotationWeight, 1.0f);
        turnBone(count - 1, math::AngleAxis(roll, aimed));
    };
    // Rolling moves an aimed point that is off the bone's pivot, so each pass aims again.
    for (int pass = 0; pass < std::max(iterations, 1); ++pass) {
        aim();
        if (rotationWeight > 0.0f) {
            level();
            aim();
        }
    }
    // Root first, so each bone's new local rotation is taken under its parent's new pose; the
    // rotations are normalised there.
    for (std::size_t i = 0; i < count; ++i) chain[i]->SetRotation(rotations[i]);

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
