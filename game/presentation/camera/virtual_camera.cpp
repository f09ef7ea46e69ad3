#include "game/presentation/camera/virtual_camera.hpp"

#include "engine/reflect/fields.hpp"

namespace game {

VirtualCamera::VirtualCamera() : nearClipPlane(0.04f, false), farClipPlane(50.0f, false) {}

void VirtualCamera::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("fieldOfView", fieldOfView);
    f("nearClipPlane", nearClipPlane);
    f("farClipPlane", farClipPlane);
}

}  // namespace game
