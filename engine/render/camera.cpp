/*
 * Converts points between world, viewport and screen space for a perspective camera, and keeps the
 * camera listed with the render system while it is enabled. Viewport x and y run from 0 to 1
 * across the view, and z is the depth in front of the camera in world units. The conversions share
 * the vertical field of view and the aspect of the current target, either the target texture or
 * the screen.
 */
#include "engine/render/camera.hpp"

#include <cmath>

#include "engine/content/component_types.hpp"
#include "engine/platform/screen.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

namespace {
// Half the view's height at depth 1: a field of view of 90 degrees gives 1.
float TanHalfFov(float fieldOfView) {
    return std::tan(fieldOfView * 0.5f * math::Deg2Rad);
}

[[maybe_unused]] const bool CAMERA_REGISTERED = ComponentTypes::Register<Camera>("Camera");
}  // namespace

void Camera::Describe(Fields& f) {
    Component::Describe(f);
    f("fieldOfView", fieldOfView);
    f("nearClipPlane", nearClipPlane);
    f("farClipPlane", farClipPlane);
    f("clearFlags", clearFlags);
    f("backgroundColor", backgroundColor);
    f("depth", depth);
}

// The target texture isn't among the described fields, so it is copied here. The cast is
// unchecked: source must be a Camera.
void Camera::CopyExtra(const Component& source) {
    targetTexture = static_cast<const Camera&>(source).targetTexture;
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}
int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

// Undoes the position and then the rotation; the transform's scale plays no part.
Vector3 Camera::ToCameraSpace(const Vector3& world) const {
    const Transform* t = transform();
    return math::Rotate(math::Inverse(t->rotation()), world - t->position());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 c = ToCameraSpace(world);
    // On the camera plane itself the projection is unbounded; keep it finite and signed.
    float w = std::abs(c.z) < 1e-6f ? std::copysign(1e-6f, c.z) : c.z;
    float tanHalf = TanHalfFov(fieldOfView);
    // With a 90 degree view and aspect 1, the camera-space point (1, 0, 2) gives x = 0.5 + 0.5 * 1
    // / 2 = 0.75, y = 0.5 and z = 2. The true depth is returned, not the adjusted w.
    return {0.5f + 0.5f * c.x / (w * tanHalf * aspect()), 0.5f + 0.5f * c.y / (w * tanHalf), c.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

// Inverse of WorldToViewportPoint: in the same view, (0.75, 0.5, 2) gives x = 0.5 * 2 = 1, y = 0
// and z = 2 before the camera's rotation and position are applied.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    float tanHalf = TanHalfFov(fieldOfView);
    float z = viewport.z;
    Vector3 c{(viewport.x * 2.0f - 1.0f) * tanHalf * aspect() * z, (viewport.y * 2.0f - 1.0f) * tanHalf * z,
              z};
    const Transform* t = transform();
    return t->position() + math::Rotate(t->rotation(), c);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    Vector3 viewport{screen.x / static_cast<float>(pixelWidth()),
                     screen.y / static_cast<float>(pixelHeight()), nearClipPlane};
    Vector3 onNear = ViewportToWorldPoint(viewport);
    // The direction is taken at depth 1, so it doesn't depend on the near plane, where the ray
    // starts. The incoming screen z is ignored.
    Vector3 through = ViewportToWorldPoint({viewport.x, viewport.y, 1.0f});
    return Ray(onNear, through - transform()->position());
}

void Camera::Render() {
    RenderSystem::Get().backend().RenderCamera(*this, targetTexture.get());
}

// The first listed camera tagged "MainCamera", else the first listed one, or null when none is
// listed.
Camera* Camera::main() {
    const std::vector<Camera*>& cameras = RenderSystem::Get().cameras();
    for (Camera* camera : cameras) {
        if (camera->gameObject()->CompareTag("MainCamera")) return camera;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

std::vector<Camera*> Camera::allCameras() {
    return RenderSystem::Get().cameras();
}

Camera::~Camera() {
    // Uses Find and tests for null, so a camera can be destroyed when there is no render system.
    if (RenderSystem* renderer = RenderSystem::Find()) renderer->Remove(this);
}

void Camera::OnEnable() {
    RenderSystem::Get().Add(this);
}
void Camera::OnDisable() {
    RenderSystem::Get().Remove(this);
}

}  // namespace engine
