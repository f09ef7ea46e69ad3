#pragma once
// The desktop backend: draws each camera's scene with OpenGL 3.3 into the screen or its
// render texture, and the UI over the screen. The screen's cameras draw into a frame of the
// screen's size (the resolution the game's quality tier picks), which is then stretched onto
// the window; a screenshot reads that frame. Meshes and textures are copied to the graphics card
// when first drawn and again after they change.
#include <memory>
#include <unordered_map>

#include "engine/render/gpu_revision.hpp"
#include "engine/render/png_file.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/scene_draws.hpp"

namespace engine::platform {
class Window;
}

namespace engine {

class Material;
class Mesh;
class Texture;

namespace gl {
class Programs;
}

class GlRenderBackend final : public RenderBackend {
  public:
    // Draws into the window's context, which is current on this thread.
    explicit GlRenderBackend(platform::Window& window);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    void BeginFrame(const DrawList2D& ui) override;
    void RenderCamera(const Camera& camera, RenderTexture* target) override;
    void EndFrame() override;

    // The last frame shown, rows from the top; empty before the first.
    PngImage LastFrame() const;

  private:
    struct GpuMesh {
        GpuStamp revision;
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
        long lastUsed = 0;
    };
    struct GpuTexture {
        GpuStamp revision;
        unsigned name = 0;
        long lastUsed = 0;
    };
    struct Target {
        unsigned framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };

    const GpuMesh& Upload(const Mesh& mesh);
    unsigned Upload(const Texture& texture);
    void Resize(Target& target, int width, int height);
    void Release(Target& target);
    void ForgetUnused();
    void ApplyMaterial(const Material* material, int extraFlags);
    void DrawSky(const Camera& camera, const Matrix4x4& viewProjection);
    void DrawStrips();
    void DrawWorldUi();
    void DrawUiCommand(const struct DrawCommand2D& command, float clipScale);

    platform::Window& window_;
    std::unique_ptr<gl::Programs> programs_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    struct TextureTarget {
        GpuStamp stamp;
        Target target;
        long lastUsed = 0;
    };
    std::unordered_map<const RenderTexture*, TextureTarget> renderTargets_;
    Target screen_;
    unsigned stripVao_ = 0, stripVbo_ = 0, stripEbo_ = 0;
    unsigned uiVao_ = 0, uiWorldVao_ = 0, uiVbo_ = 0, uiEbo_ = 0;
    const DrawList2D* ui_ = nullptr;
    SceneDrawCollector collector_;
    SceneDraws draws_;
    long frame_ = 0;
    bool shown_ = false;
};

}  // namespace engine
