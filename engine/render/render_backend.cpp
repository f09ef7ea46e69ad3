/*
 * Counts one draw per camera rendered, so two cameras in a frame add two, and fills the target
 * only for colour-clearing cameras.
 */
#include "engine/render/render_backend.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"

namespace engine {

void NullRenderBackend::RenderCamera(const Camera& camera, RenderTexture* target) {
    ++framesDrawn_;
    bool clearsColour =
        camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox;
    if (target && clearsColour) target->Fill(camera.backgroundColor);
}

}  // namespace engine
