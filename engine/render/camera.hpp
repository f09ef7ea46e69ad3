#pragma once
// A perspective camera at its object's pose (scale ignored). Camera space is the world's
// convention: x right, y up, z forward. Viewport points run from (0, 0) at the bottom left
// to (1, 1) at the top right, screen points in pixels from the same corner; their z is the
// distance in front of the camera, negative behind it.
#include <memory>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/geometry.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color::black();
    // Cameras draw in increasing depth.
    float depth = 0.0f;
    // Where the camera draws; the screen when null.
    std::shared_ptr<RenderTexture> targetTexture;

    // The target's size, else the screen's.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // From the point on the near plane under the screen point, away from the camera.
    Ray ScreenPointToRay(const Vector3& screen) const;

    // Draws one frame now, into the target texture when there is one.
    void Render();

    // The first camera tagged "MainCamera", else the first one; null when no camera is
    // active and enabled.
    static Camera* main();
    // Active and enabled cameras, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    // The settings above but the target texture; the pose is the transform's.
    void Describe(Fields& f) override;
    // The target texture, which is set by code.
    void CopyExtra(const Component& source) override;

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Vector3 ToCameraSpace(const Vector3& world) const;
};

}  // namespace engine
