#include "game/presentation/camera/game_over_camera.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "game/pawns/graphics/pawn_graphics.hpp"
#include "game/pawns/graphics/pawn_skin.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/camera/orbit_aim.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool GAME_OVER_CAMERA_REGISTERED =
    engine::ComponentTypes::Register<GameOverCamera>("GameOverCamera");
}  // namespace

void GameOverCamera::UpdateAimTarget() {
    PawnGraphics* graphics = Player::I ? Player::I->graphics.get() : nullptr;
    PawnSkin* skin = graphics ? graphics->skinInstance.get() : nullptr;
    if (!skin) return;
    engine::Vector3 toBone =
        engine::math::Normalize(skin->GetDynamicLookAtPoint() - follow.transformFollowPoint);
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
