#include "game/presentation/camera/orbit_aim.hpp"

namespace game {

void AimEulers(OrbitingCamera::Eulers& eulers, const engine::Quaternion& rotation) {
    engine::Vector3 angles = engine::math::EulerAngles(rotation);
    eulers.yaw = angles.y;
    eulers.pitch = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
}

}  // namespace game
