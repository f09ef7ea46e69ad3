#include "game/presentation/camera/fp_cam_focus_point_behaviour.hpp"

#include "game/pawns/player/player.hpp"
#include "game/presentation/camera/first_person_camera.hpp"

namespace game {

void FPCamFocusPointBehaviour::Tick(float) {
    FirstPersonCamera* camera = firstPersonCamera.get();
    if (!camera || !player) return;
    if (const engine::Transform* point = player->focusPoint.get()) {
        LookAt(point->position());
        camera->rollTarget = GetStrafeRoll();
        return;
    }
    camera->SetDefaultBehaviour();
}

}  // namespace game
