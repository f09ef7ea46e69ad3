#pragma once
// The pose with which an item model is shown on one screen.
#include "engine/core/math.hpp"

namespace engine {
class Fields;
class Transform;
}  // namespace engine

namespace game {

class Orientation {
  public:
    engine::Vector3 offset{0.0f};
    engine::Vector3 rotation{0.0f};  // Euler degrees
    engine::Vector3 scale{1.0f};

    Orientation() = default;
    // The quaternion is kept as its Euler angles.
    Orientation(const engine::Vector3& offsetValue, const engine::Quaternion& rotationValue,
                const engine::Vector3& scaleValue);
    Orientation(const engine::Vector3& offsetValue, const engine::Vector3& eulerRotation,
                const engine::Vector3& scaleValue);
    // The transform's world position, world rotation and local scale.
    explicit Orientation(const engine::Transform& transform);

    void Describe(engine::Fields& f);

    bool operator==(const Orientation&) const = default;
};

}  // namespace game
