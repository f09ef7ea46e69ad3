#include "game/presentation/camera/fp_cam_combat_behaviour.hpp"

#include "engine/scene/scene_object.hpp"
#include "game/core/utilities/math_ext.hpp"
#include "game/pawns/combat/player_combat_system.hpp"
#include "game/pawns/detection/player_detector.hpp"
#include "game/pawns/graphics/pawn_graphics.hpp"
#include "game/pawns/graphics/pawn_skin.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/camera/first_person_camera.hpp"

namespace game {

void FPCamCombatBehaviour::Setup(FirstPersonCamera* camera) {
    FPCameraBehaviour::Setup(camera);
    if (camera) {
        camera->SetLookSpeeds(0.0f, 0.0f, 0.0f);
        camera->SetLookSpeeds(YAW_RANGED_SPEED, PITCH_SPEED, SPEED_RAMP_DURATION);
    }
    combat_ = player ? player->playerCombat.get() : nullptr;
    if (combat_) combat_->onCombatModeSet.Add(this, &FPCamCombatBehaviour::OnCombatModeSet);
}

void FPCamCombatBehaviour::Destroy() {
    if (combat_) combat_->onCombatModeSet.Remove(this, &FPCamCombatBehaviour::OnCombatModeSet);
    combat_ = nullptr;
}

void FPCamCombatBehaviour::OnCombatModeSet(CombatType mode) {
    FirstPersonCamera* camera = firstPersonCamera.get();
    if (!camera) return;
    if (mode == CombatType::Melee) camera->SetLookSpeeds(YAW_MELEE_SPEED, PITCH_SPEED, SPEED_RAMP_DURATION);
    if (mode == CombatType::Ranged) camera->SetLookSpeeds(YAW_RANGED_SPEED, PITCH_SPEED, SPEED_RAMP_DURATION);
}

void FPCamCombatBehaviour::Tick(float) {
    PlayerDetector* detector = playerDetector.get();
    FirstPersonCamera* camera = firstPersonCamera.get();
    if (!player || !detector || !camera) return;
    const engine::Vector3 eye = playerTrans->position() + engine::Vector3(0.0f, CAMERA_DEFAULT_HEIGHT, 0.0f);
    const Pawn* target = detector->targetPawn.get();
    if (!target || !target->gameObject()->activeInHierarchy() ||
        engine::math::Distance(eye, target->transform()->position()) >=
            detector->radius + TARGET_RANGE_MARGIN) {
        if (detector->ClearTarget()) camera->SetDefaultBehaviour();
        return;
    }
    const bool alive = !target->health || target->health->isAlive;
    const PawnSkin* skin = target->graphics ? target->graphics->skinInstance.get() : nullptr;
    const engine::Vector3 centre = skin ? skin->GetCenterLookAtPoint() : target->transform()->position();
    if (alive) {
        lookAtPoint = centre;
    } else {
        const engine::Vector3 body = skin ? skin->GetDynamicLookAtPoint() : target->transform()->position();
        lookAtPoint = engine::Vector3(body.x, centre.y, body.z);
    }
    const engine::Vector3 feet = playerTrans->position();
    if (!alive && MathExt::PlanarDistance(feet, lookAtPoint) < DEAD_TARGET_NEAR) {
        ResetCameraTarget();
    }
    camera->rollTarget = GetStrafeRoll();
    LookAt(eye, lookAtPoint);
}

void FPCamCombatBehaviour::ResetCameraTarget() {
    PlayerDetector* detector = playerDetector.get();
    FirstPersonCamera* camera = firstPersonCamera.get();
    if (!detector || !camera) return;
    if (detector->nearestPawn) {
        detector->SwitchTargetPawnToNearest();
    } else if (detector->ClearTarget()) {
        camera->SetDefaultBehaviour();
    }
}

}  // namespace game
