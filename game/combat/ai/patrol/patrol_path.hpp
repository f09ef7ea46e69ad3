#pragma once
// A patrol path placed in a level pattern: its nodes in walking order and how a walker goes
// on from the last one. At creation the nodes are numbered and linked into a ring both ways.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/combat/ai/patrol/pawn_path_node.hpp"

namespace game {

class PatrolPath : public engine::Component {
  public:
    enum class PathPlaybackType { Once = 0, Loop = 1, PingPong = 2 };

    std::vector<engine::Ref<PawnPathNode>> nodes;  // authored, in walking order
    PathPlaybackType playback = PathPlaybackType::Loop;

    void Awake() override;
    // Numbers the nodes; from two nodes on, links them into a ring in both directions and
    // gives each its role.
    void SetupPath();
    // The nearest node, skipping any exactly at the position (the earlier wins a tie);
    // null when none qualifies.
    PawnPathNode* GetNearestPathNode(engine::Vector3 position) const;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
