#pragma once
// One node of a patrol path: where a patrolling enemy pauses and what fires when it gets
// there. The path numbers and links its nodes at creation.
#include "engine/content/wired_event.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace game {

class PawnPathNode : public engine::Component {
  public:
    enum class OnPathRoleType { First = 0, Middle = 1, Last = 2 };

    static constexpr float DEFAULT_PAUSE_DURATION = 0.5f;

    float pauseDuration = DEFAULT_PAUSE_DURATION;  // authored; seconds a walker stops here
    engine::WiredEvent onEnterEvent;               // authored; fired when a walker reaches the node
    int index = 0;
    engine::Ref<PawnPathNode> previousNode;
    engine::Ref<PawnPathNode> nextNode;
    OnPathRoleType pathRole = OnPathRoleType::First;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
