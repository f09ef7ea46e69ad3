#include "game/presentation/camera/camera_move_waypoint.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool CAMERA_MOVE_WAYPOINT_REGISTERED =
    engine::ComponentTypes::Register<CameraMoveWaypoint>("CameraMoveWaypoint");
}  // namespace

void CameraMoveWaypoint::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("moveToSpeed", moveToSpeed);
    f("rotateToSpeed", rotateToSpeed);
}

}  // namespace game
