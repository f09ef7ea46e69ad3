#pragma once
// The root of an interface. In screen space it is an overlay drawn over the whole screen:
// its rectangle is the reference resolution scaled to the screen (matching width, height or
// a blend of both), and it places itself so that world units below it are screen pixels,
// origin at the bottom left. In world space it is a panel in the scene (a health bar over
// an enemy), keeping its own rectangle and transform, drawn by the camera. It adds its own
// rectangle when its object has none.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Camera;
class RectTransform;

class Canvas final : public Component {
  public:
    enum class RenderMode { ScreenSpace = 0, WorldSpace = 1 };

    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpace;

    Vector2 referenceResolution{1080.0f, 1920.0f};
    // 0 matches the width, 1 the height, between blends the two.
    float matchWidthOrHeight = 0.5f;
    // Canvases with a higher order are drawn over, and hit before, lower ones.
    int sortingOrder = 0;
    // The camera that renders the interface; an overlay needs none to map screen points.
    Ref<Camera> uiCamera;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle's size, in canvas units.
    Vector2 size() const;
    RectTransform* rectTransform() const;

    bool worldSpace() const { return renderMode == RenderMode::WorldSpace; }

    // Sizes and places a screen-space canvas for the current screen.
    void Refresh();
    void Awake() override;
    // The event system hits only enabled canvases, which it keeps in a list of its own.
    void OnEnable() override;
    void OnDisable() override;
    // The camera is set by code: no camera component exists yet to author.
    void Describe(Fields& f) override;
    // The camera.
    void CopyExtra(const Component& source) override;
};

}  // namespace engine
