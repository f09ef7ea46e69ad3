#include "game/presentation/camera/fp_cam_focus_point_behaviour.hpp"

#include "game/presentation/camera/first_person_camera.hpp"

namespace game {

void FPCamFocusPointBehaviour::Tick(float) {
    FirstPersonCamera* camera = firstPersonCamera.get();
    const CameraTarget& target = Target();
    if (!camera || !target.present) return;
    if (target.focusPoint) {
        LookAt(*target.focusPoint);
        camera->rollTarget = GetStrafeRoll();
        return;
    }
    camera->SetDefaultBehaviour();
}

}  // namespace game
