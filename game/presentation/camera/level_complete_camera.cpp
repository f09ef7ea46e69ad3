#include "game/presentation/camera/level_complete_camera.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "game/presentation/camera/camera_sources.hpp"
#include "game/presentation/camera/i_level_view.hpp"
#include "game/presentation/camera/orbit_aim.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool LEVEL_COMPLETE_CAMERA_REGISTERED =
    engine::ComponentTypes::Register<LevelCompleteCamera>("LevelCompleteCamera");

constexpr float AHEAD_DISTANCE = 10.0f;
}  // namespace

void LevelCompleteCamera::Describe(engine::Fields& f) {
    OrbitingCamera::Describe(f);
    f("followDuration", followDuration);
    f("targetOverride", targetOverride);
}

void LevelCompleteCamera::Awake() {
    follow.followTargetPoint = transform()->position();
}

void LevelCompleteCamera::UpdateAimTarget() {
    engine::Vector3 aim = transform()->position() + transform()->forward() * AHEAD_DISTANCE;
    const ILevelView* level = CameraSources::LevelView();
    const std::optional<engine::Vector3> helicopter = level ? level->HelicopterPivotPoint() : std::nullopt;
    if (targetOverride) {
        aim = targetOverride->position();
    } else if (helicopter) {
        aim = *helicopter;
    }
    rotationTarget = engine::math::LookRotation(engine::math::Normalize(aim - follow.transformFollowPoint));
}

void LevelCompleteCamera::Activate() {
    OrbitingCamera::Activate();
    UpdateAimTarget();
    rotation = rotationTarget;
    ApplyTransforms();
    // The re-aim window opens once for the scene: a later activation does not reopen it.
    if (!followWindowStarted_) {
        followWindowStarted_ = true;
        StartRoutine(FollowWindowSequence(followDuration));
    }
}

engine::Sequence LevelCompleteCamera::FollowWindowSequence(float duration) {
    co_yield engine::WaitForSeconds(duration);
    updateTarget = false;
}

void LevelCompleteCamera::OnLateUpdate() {
    if (updateTarget) UpdateAimTarget();
    rotation = engine::math::Lerp(rotation, rotationTarget, 10.0f * engine::Time::deltaTime());
    AimEulers(eulers, rotation);
    OrbitingCamera::OnLateUpdate();
}

}  // namespace game
