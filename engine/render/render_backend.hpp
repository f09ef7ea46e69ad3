#pragma once
// Where camera frames go. The null backend draws no geometry, so headless runs need no
// window: a colour-clearing camera only clears its target texture to its background
// colour. A desktop backend takes its place when a window exists.
namespace engine {

class Camera;
class RenderTexture;
struct DrawList2D;

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // A frame begins: the UI it will show, whose world-space commands the cameras draw in
    // their scenes. The list lives on past the frame, so a camera asked to render later
    // (a capture) sees it too.
    virtual void BeginFrame(const DrawList2D& ui) = 0;
    // Draws one frame of the camera into the target, or onto the screen when it is null.
    virtual void RenderCamera(const Camera& camera, RenderTexture* target) = 0;
    // The frame's cameras are drawn: the screen-space UI goes over them and the frame is shown.
    virtual void EndFrame() = 0;
    // Whether the frame's UI list is drawn at all; a backend that draws none spares the
    // canvases building it each frame.
    virtual bool DrawsUi() const { return true; }
};

// Nothing is shown headless: frames begin and end without a screen.
class NullRenderBackend final : public RenderBackend {
  public:
    void BeginFrame(const DrawList2D&) override {}
    void RenderCamera(const Camera& camera, RenderTexture* target) override;
    void EndFrame() override {}
    bool DrawsUi() const override { return false; }
    long framesDrawn() const { return framesDrawn_; }

  private:
    long framesDrawn_ = 0;
};

}  // namespace engine
