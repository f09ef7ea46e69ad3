/*
 * Copies one stored framing into the shared cutscene camera.
 */
#include "game/levels/cutscenes/cutscene_camera_settings.hpp"

#include "engine/reflect/fields.hpp"
#include "game/presentation/camera/camera_system.hpp"

namespace game {

// Only writes the values; switching to the camera is left to the caller. Without a camera system
// or a cutscene camera it does nothing.
void CutsceneCameraSettings::Apply() const {
    OrbitingCamera* camera = CameraSystem::I ? CameraSystem::I->Cameras().cutsceneCamera.get() : nullptr;
    if (!camera) return;
    camera->follow = followSettings;
    camera->eulers = eulerSettings;
    camera->fieldOfView = fov;
    camera->distance = distance;
}

void CutsceneCameraSettings::Describe(engine::Fields& f) {
    f("followSettings", followSettings);
    f("eulerSettings", eulerSettings);
    f("fov", fov);
    f("distance", distance);
}

}  // namespace game
