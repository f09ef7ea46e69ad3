#pragma once
// The wanted orbit angles of an aiming orbiting camera, taken from its aim rotation.
#include "engine/core/math.hpp"
#include "game/presentation/camera/orbiting_camera.hpp"

namespace game {

// Yaw in 0..360; pitch as a signed angle in -180..180.
void AimEulers(OrbitingCamera::Eulers& eulers, const engine::Quaternion& rotation);

}  // namespace game
