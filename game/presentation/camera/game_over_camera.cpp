#include "game/presentation/camera/game_over_camera.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "game/presentation/camera/camera_sources.hpp"
#include "game/presentation/camera/orbit_aim.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool GAME_OVER_CAMERA_REGISTERED =
    engine::ComponentTypes::Register<GameOverCamera>("GameOverCamera");
}  // namespace

void GameOverCamera::UpdateAimTarget() {
    const CameraTarget& target = CameraSources::Target();
    if (!target.present || !target.skin) return;
    engine::Vector3 toBone = engine::math::Normalize(target.skin->lookAtPoint - follow.transformFollowPoint);
    rotationTarget = engine::math::LookRotation(toBone);
}

void GameOverCamera::Activate() {
    OrbitingCamera::Activate();
    UpdateAimTarget();
    rotation = rotationTarget;
    ApplyTransforms();
}

void GameOverCamera::OnLateUpdate() {
    UpdateAimTarget();
    rotation = engine::math::Slerp(rotation, rotationTarget, 10.0f * engine::Time::deltaTime());
    AimEulers(eulers, rotation);
    OrbitingCamera::OnLateUpdate();
}

}  // namespace game
