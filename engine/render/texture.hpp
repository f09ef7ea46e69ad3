#pragma once
// Textures hold their pixels on the CPU: headless, that is all a texture is, and the
// game reads back what it rendered or built. Pixel (0, 0) is the bottom-left one.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/object.hpp"
#include "engine/render/gpu_revision.hpp"

namespace engine {

class Texture : public Object {
  public:
    // Records refer to textures by address as assets of this kind.
    static constexpr std::string_view ASSET_KIND = "Texture";

    const std::string& name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }
    // Coordinates outside the texture are clamped to its edge.
    Color GetPixel(int x, int y) const;
    const std::vector<Color>& GetPixels() const { return pixels_; }
    // Changes with every write.
    const GpuRevision& revision() const { return revision_; }

  protected:
    // Sizes below 1 are logged and made 1.
    Texture(int width, int height);
    Texture(const Texture& other) = default;
    void Store(int x, int y, const Color& color) {
        pixels_[static_cast<std::size_t>(y * width_ + x)] = color;
        ++revision_.changes;
    }

  private:
    std::string name_;
    int width_;
    int height_;
    std::vector<Color> pixels_;
    GpuRevision revision_;
};

enum class TextureFormat { RGB24 = 3, RGBA32 = 4 };

class RenderTexture;

class Texture2D final : public Texture {
  public:
    // Pixels start transparent black (opaque black for RGB24).
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    // Stored as the format keeps them: 8 bits per channel, alpha 1 without an alpha channel.
    // Writes outside the texture are ignored.
    void SetPixel(int x, int y, const Color& color);
    // Copies the overlapping region of the source, from both bottom-left corners.
    void ReadPixels(const RenderTexture& source);

  private:
    TextureFormat format_;
    bool mipChain_;
};

// A render target: what a camera draws into.
class RenderTexture final : public Texture {
  public:
    RenderTexture(int width, int height, int depthBits = 24);
    int depth() const { return depth_; }
    // Every pixel takes the colour (a colour-clearing camera does this before drawing).
    void Fill(const Color& color);
    // Takes a frame a backend drew: width x height RGBA bytes, the bottom row first; a buffer
    // of another size is ignored.
    void StoreFrame(std::span<const std::uint8_t> rgba);

  private:
    int depth_;
};

}  // namespace engine
