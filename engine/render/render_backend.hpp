#pragma once
// Where camera frames go. The null backend draws no geometry, so headless runs need no
// window: a colour-clearing camera only clears its target texture to its background
// colour. A desktop backend takes its place when a window exists.
namespace engine {

class Camera;
class RenderTexture;

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // Draws one frame of the camera into the target, or onto the screen when it is null.
    virtual void RenderCamera(const Camera& camera, RenderTexture* target) = 0;
};

class NullRenderBackend final : public RenderBackend {
  public:
    void RenderCamera(const Camera& camera, RenderTexture* target) override;
    long framesDrawn() const { return framesDrawn_; }

  private:
    long framesDrawn_ = 0;
};

}  // namespace engine
