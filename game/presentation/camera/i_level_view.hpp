#pragma once
// What the cameras read of the running level. The level's side is set in CameraSources while
// it lives.
#include <optional>
#include <span>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace game {

class VirtualCamera;

class ILevelView {
  public:
    virtual ~ILevelView() = default;

    // The level path's point at a distance along it.
    virtual engine::Vector3 GetPathPositionAtLevelTime(float levelTime) const = 0;
    // The last pattern's own level-complete cameras; none without a level.
    virtual std::span<const engine::Ref<VirtualCamera>> LevelCompleteCameras() const = 0;
    // Where the level-end helicopter's pivot is, none until it is spawned.
    virtual std::optional<engine::Vector3> HelicopterPivotPoint() const = 0;
};

}  // namespace game
