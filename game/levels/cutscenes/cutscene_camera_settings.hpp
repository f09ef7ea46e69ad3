#pragma once
// One framing of a cutscene: what the director's orbiting cutscene camera follows, from
// which angles, with which field of view and at which distance.
#include "game/presentation/camera/orbiting_camera.hpp"

namespace game {

struct CutsceneCameraSettings {
    OrbitingCamera::Follow followSettings;
    OrbitingCamera::Eulers eulerSettings;
    float fov = 60.0f;
    float distance = 7.5f;

    // Hands the whole framing to the cutscene camera, before a blend to it.
    void Apply() const;
    void Describe(engine::Fields& f);
};

}  // namespace game
