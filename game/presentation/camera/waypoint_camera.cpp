#include "game/presentation/camera/waypoint_camera.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "game/presentation/camera/camera_move_waypoint.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool WAYPOINT_CAMERA_REGISTERED =
    engine::ComponentTypes::Register<WaypointCamera>("WaypointCamera");
}  // namespace

void WaypointCamera::Describe(engine::Fields& f) {
    VirtualCamera::Describe(f);
    f("waypoints", waypoints);
}

void WaypointCamera::AssignWaypoints(std::vector<engine::Ref<CameraMoveWaypoint>> list) {
    waypoints = std::move(list);
}

void WaypointCamera::Activate() {
    if (waypoints.empty()) return;
    canMove = true;
    if (waypointIndex_ < 0 || waypointIndex_ >= static_cast<int>(waypoints.size())) return;
    currentWaypoint_ = waypoints[static_cast<std::size_t>(waypointIndex_)];
    if (currentWaypoint_) transform()->SetPosition(currentWaypoint_->transform()->position());
}

void WaypointCamera::OnLateUpdate() {
    if (canMove && currentWaypoint_) ApplyTransforms();
}

void WaypointCamera::ApplyTransforms() {
    CameraMoveWaypoint* waypoint = currentWaypoint_.get();
    if (!waypoint) return;
    float dt = engine::Time::deltaTime();
    engine::Transform* target = waypoint->transform();
    transform()->SetPositionAndRotation(
        engine::math::MoveTowards(transform()->position(), target->position(), waypoint->MoveToSpeed() * dt),
        engine::math::RotateTowards(transform()->rotation(), target->rotation(),
                                    waypoint->RotateToSpeed() * dt));
}

void WaypointCamera::IncreaseWaypoint() {
    currentWaypoint_.Reset();
    if (waypoints.empty()) return;
    if (waypointIndex_ + 1 < static_cast<int>(waypoints.size())) {
        ++waypointIndex_;
        currentWaypoint_ = waypoints[static_cast<std::size_t>(waypointIndex_)];
    }
}

}  // namespace game
