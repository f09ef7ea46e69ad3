#include "game/pawns/traversal/ledge_point.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool LEDGE_POINT_REGISTERED =
    engine::ComponentTypes::Register<LedgePoint>("LedgePoint");
}

void LedgePoint::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("type", type);
    f("allowClimbing", allowClimbing);
    f("position", position);
    f("id", id);
}

}  // namespace game
