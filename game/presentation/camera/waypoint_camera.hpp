#pragma once
// A virtual camera that moves along authored waypoints, one at a time.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/presentation/camera/virtual_camera.hpp"

namespace game {

class CameraMoveWaypoint;

class WaypointCamera : public VirtualCamera {
  public:
    std::vector<engine::Ref<CameraMoveWaypoint>> waypoints;
    bool canMove = false;

    int WaypointIndex() const { return waypointIndex_; }
    CameraMoveWaypoint* currentWaypoint() const { return currentWaypoint_.get(); }
    engine::Transform* PlayerLookPoint() const { return playerLookPoint_.get(); }

    void AssignWaypoints(std::vector<engine::Ref<CameraMoveWaypoint>> list);
    void AssignPlayerLookPoint(engine::Transform* lookPoint) { playerLookPoint_ = lookPoint; }

    void Describe(engine::Fields& f) override;
    void Activate() override;
    void OnLateUpdate() override;

  protected:
    void ApplyTransforms() override;
    // Moves on to the next waypoint; after the last one the camera stops.
    virtual void IncreaseWaypoint();

  private:
    int waypointIndex_ = 0;
    engine::Ref<CameraMoveWaypoint> currentWaypoint_;
    engine::Ref<engine::Transform> playerLookPoint_;
};

}  // namespace game
