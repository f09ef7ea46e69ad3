#include "game/combat/ai/patrol/patrol_path.hpp"

#include <limits>

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/transform.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PATROL_PATH_REGISTERED =
    engine::ComponentTypes::Register<PatrolPath>("PatrolPath");
}

void PatrolPath::Awake() {
    SetupPath();
}

void PatrolPath::SetupPath() {
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (PawnPathNode* node = nodes[i].get()) node->index = static_cast<int>(i);
    }
    if (nodes.size() < 2) return;
    const size_t last = nodes.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
        PawnPathNode* node = nodes[i].get();
        if (!node) continue;
        node->previousNode = nodes[i == 0 ? last : i - 1];
        node->nextNode = nodes[i == last ? 0 : i + 1];
        node->pathRole = i == 0      ? PawnPathNode::OnPathRoleType::First
                         : i == last ? PawnPathNode::OnPathRoleType::Last
                                     : PawnPathNode::OnPathRoleType::Middle;
    }
}

PawnPathNode* PatrolPath::GetNearestPathNode(engine::Vector3 position) const {
    PawnPathNode* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const auto& ref : nodes) {
        PawnPathNode* node = ref.get();
        if (!node) continue;
        const float distance = engine::math::Distance(node->transform()->position(), position);
        if (distance == 0.0f || distance >= nearestDistance) continue;
        nearest = node;
        nearestDistance = distance;
    }
    return nearest;
}

void PatrolPath::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("nodes", nodes);
    f("playback", playback);
}

}  // namespace game
