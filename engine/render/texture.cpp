/*
 * Keeps pixels as float colours in one row-major array. Later writes go through Store, which also
 * advances the revision, so a change made around it would go unnoticed there. Texture2D rounds
 * colours to 8-bit steps before storing them, while RenderTexture stores what it is given.
 */
#include "engine/render/texture.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace engine {

namespace {
// At least 1, so that GetPixel's clamp has a valid range and a pixel to return.
int ValidSize(int size) {
    if (size >= 1) return size;
    Log::Error(Log::Format("Texture size {0} is invalid; using 1", size));
    return 1;
}

// Clamps first, then snaps to a multiple of 1/255: 0.5 becomes 127.5, rounds to 128 and is kept as
// about 0.502.
float Quantize(float v) {
    return std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f;
}
}  // namespace

// The pixel count uses the validated members, which works because width_ and height_ are declared
// before pixels_.
Texture::Texture(int width, int height)
    : width_(ValidSize(width)),
      height_(ValidSize(height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color::clear()) {}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(width, height), format_(format), mipChain_(mipChain) {
    // The base constructor filled the array with alpha 0, which a format without alpha must not
    // report.
    if (format_ == TextureFormat::RGB24) {
        for (int y = 0; y < this->height(); ++y) {
            for (int x = 0; x < this->width(); ++x) Store(x, y, Color::black());
        }
    }
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    float alpha = format_ == TextureFormat::RGB24 ? 1.0f : Quantize(c.a);
    Store(x, y, Color(Quantize(c.r), Quantize(c.g), Quantize(c.b), alpha));
}

void Texture2D::ReadPixels(const RenderTexture& source) {
    int w = std::min(width(), source.width());
    int h = std::min(height(), source.height());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) SetPixel(x, y, source.GetPixel(x, y));
    }
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(width, height), depth_(depthBits) {}

void RenderTexture::Fill(const Color& color) {
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) Store(x, y, color);
    }
}

void RenderTexture::StoreFrame(std::span<const std::uint8_t> rgba) {
    // Checked before any indexing: a 2 x 3 target needs exactly 24 bytes.
    if (rgba.size() != static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()) * 4) return;
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            // For width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) +
                                           static_cast<std::size_t>(x)) *
                                          4];
            Store(x, y, Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f));
        }
    }
}

}  // namespace engine
