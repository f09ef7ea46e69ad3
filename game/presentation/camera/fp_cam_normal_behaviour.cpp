#include "game/presentation/camera/fp_cam_normal_behaviour.hpp"

#include "game/levels/generation/level_manager.hpp"
#include "game/pawns/combat/pawn_inventory.hpp"
#include "game/pawns/detection/player_detector.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/camera/first_person_camera.hpp"
#include "game/presentation/camera/i_ledge_view.hpp"

namespace game {

namespace {
float Ease(float from, float to, float speed, float dt) {
    return engine::math::Lerp(from, to, speed * dt);
}
}  // namespace

void FPCamNormalBehaviour::Setup(FirstPersonCamera* camera) {
    FPCameraBehaviour::Setup(camera);
    lookAtPoint = PathPoint();
    if (camera) {
        camera->SetLookSpeeds(YAW_SPEED, PITCH_SPEED, 0.0f);
        ledges = camera->ledges;
    }
}

engine::Vector3 FPCamNormalBehaviour::PathPoint() const {
    if (!LevelManager::I || !player) return engine::Vector3(0.0f);
    return LevelManager::I->GetPathPositionAtLevelTime(player->currentLevelTime + FORWARD_LOOK_DISTANCE);
}

void FPCamNormalBehaviour::Tick(float deltaTime) {
    Player* owner = player.get();
    FirstPersonCamera* camera = firstPersonCamera.get();
    if (!owner || !camera) return;
    const std::shared_ptr<const ILedgeView> ledge = ledges.lock();
    const std::optional<engine::Vector3> ledgePoint =
        ledge && !ledge->IsGrabbing() ? ledge->NearestLedgePoint() : std::nullopt;
    if (ledgePoint && ledgePoint->y > transform->position().y) {
        lookAtPoint = *ledgePoint;
    } else {
        const engine::Vector3 path = PathPoint();
        lookAtPoint.x = Ease(lookAtPoint.x, path.x, SIDEWAYS_EASE, deltaTime);
        lookAtPoint.z = Ease(lookAtPoint.z, path.z, SIDEWAYS_EASE, deltaTime);
        const PawnBody* body = playerBody.get();
        const float airLook =
            body && !body->grounded
                ? engine::math::Clamp(body->localVelocity.y, AIR_LOOK_MIN_SPEED, AIR_LOOK_MAX_SPEED) *
                      AIR_LOOK_FACTOR
                : 0.0f;
        lookAtPoint.y = Ease(lookAtPoint.y, playerTrans->position().y + CAMERA_DEFAULT_HEIGHT + airLook,
                             HEIGHT_EASE, deltaTime);
    }
    LookAt(lookAtPoint);
    camera->rollTarget = GetStrafeRoll();
    const PlayerDetector* detector = playerDetector.get();
    const PawnInventory* inventory = owner->inventory.get();
    if (detector && detector->targetPawn && !(inventory && inventory->hasEquippedExternalWeapon)) {
        camera->SetBehaviour(FPCameraBehaviourType::Combat);
    }
}

}  // namespace game
