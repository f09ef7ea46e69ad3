#include "game/combat/ai/patrol/pawn_path_node.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_PATH_NODE_REGISTERED =
    engine::ComponentTypes::Register<PawnPathNode>("PawnPathNode");
}

void PawnPathNode::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("pauseDuration", pauseDuration);
    f("onEnterEvent", onEnterEvent);
}

}  // namespace game
