#pragma once
// A font rasterised once at one pixel size into an atlas: a texture whose red channel is
// each glyph's coverage, and the metrics that place the glyphs on a line. Texts of other
// sizes scale the glyphs by size / pixelSize().
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.hpp"
#include "engine/ui/rect.hpp"

namespace engine {

class Texture2D;

class Font final : public Object {
  public:
    // Records and components refer to fonts by address as assets of this kind.
    static constexpr std::string_view ASSET_KIND = "Font";

    // In pixels at the rasterised size, y up from the baseline.
    struct Glyph {
        Rect atlasRect;         // where the glyph's pixels lie in the atlas
        Vector2 bearing{0.0f};  // from the pen on the baseline to the bitmap's lower-left corner
        float advance = 0.0f;   // how far the pen moves on
    };

    // Rasterises the TTF (or other FreeType face) at the pixel size: printable ASCII and the
    // extra characters (UTF-8). Nothing, with the reason in `error`, when the file can't be
    // read as a font or the size is not between 4 and 256.
    static std::shared_ptr<Font> Rasterize(const std::filesystem::path& file, int pixelSize,
                                           std::string_view extraCharacters, std::string& error);

    const std::string& name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    int pixelSize() const { return pixelSize_; }
    float ascent() const { return ascent_; }
    // Below the baseline, as a positive distance.
    float descent() const { return descent_; }
    // From one baseline to the next.
    float lineHeight() const { return lineHeight_; }
    const std::shared_ptr<Texture2D>& atlas() const { return atlas_; }
    // The glyph of a code point; characters the font lacks fall back to '?', else nothing.
    const Glyph* Find(char32_t codePoint) const;

  private:
    std::string name_;
    int pixelSize_ = 0;
    float ascent_ = 0.0f, descent_ = 0.0f, lineHeight_ = 0.0f;
    std::shared_ptr<Texture2D> atlas_;
    std::map<char32_t, Glyph> glyphs_;
};

// The code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
