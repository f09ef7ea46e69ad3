#pragma once
// The base of every camera pose source: a scene component that computes a pose, a field of
// view and optional clip planes without rendering anything. The camera director copies the
// current one onto the real camera after each frame.
#include "engine/scene/component.hpp"
#include "game/core/utilities/optional.hpp"

namespace game {

class VirtualCamera : public engine::Component {
  public:
    VirtualCamera();

    bool isCurrentCamera = false;
    float fieldOfView = 60.0f;  // vertical, degrees
    // When enabled, the real camera takes these clip distances.
    Optional<float> nearClipPlane;
    Optional<float> farClipPlane;

    void Describe(engine::Fields& f) override;

    // When the camera becomes the director's current one.
    virtual void Activate() {}
    // Once per frame, by the director, while the camera is current.
    virtual void OnLateUpdate() {}

  protected:
    // Writes the camera's own pose.
    virtual void ApplyTransforms() = 0;
};

}  // namespace game
