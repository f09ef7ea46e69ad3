#include "engine/ui/font.hpp"

#include <algorithm>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/render/texture.hpp"

namespace engine {

namespace {
constexpr int ATLAS_WIDTH = 512;
constexpr int PADDING = 1;  // empty texels between glyphs, so filtering never bleeds a neighbour in

// Frees the library and face however rasterising ends.
struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeFace() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

struct Bitmap {
    char32_t codePoint;
    int width, height;
    std::vector<unsigned char> coverage;  // rows top-down, as FreeType renders them
    Font::Glyph glyph;
};

float Pixels(FT_Pos value26_6) {
    return static_cast<float>(value26_6) / 64.0f;
}

int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}
}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte < 0x80             ? 0
                    : (byte & 0xE0) == 0xC0 ? 1
                    : (byte & 0xF0) == 0xE0 ? 2
                    : (byte & 0xF8) == 0xF0 ? 3
                                            : -1;
        char32_t cp = extra == 0 ? byte : extra == 1 ? byte & 0x1F : extra == 2 ? byte & 0x0F : byte & 0x07;
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::shared_ptr<Font> Font::Rasterize(const std::filesystem::path& file, int pixelSize,
                                      std::string_view extraCharacters, std::string& error) {
    if (pixelSize < 4 || pixelSize > 256) {
        error = "the size " + std::to_string(pixelSize) + " is not between 4 and 256 pixels";
        return nullptr;
    }
    FreeTypeFace ft;
    if (FT_Init_FreeType(&ft.library) != 0) {
        error = "FreeType can't start";
        return nullptr;
    }
    if (FT_New_Face(ft.library, file.c_str(), 0, &ft.face) != 0) {
        error = "can't be read as a font";
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        error = "has no outline at " + std::to_string(pixelSize) + " pixels";
        return nullptr;
    }
    std::u32string wanted;
    for (char32_t c = U' '; c <= U'~'; ++c) wanted.push_back(c);
    for (char32_t c : DecodeUtf8(extraCharacters)) {
        if (wanted.find(c) == std::u32string::npos) wanted.push_back(c);
    }

    std::vector<Bitmap> bitmaps;
    for (char32_t c : wanted) {
        FT_UInt index = FT_Get_Char_Index(ft.face, c);
        if (index == 0 || FT_Load_Glyph(ft.face, index, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = ft.face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        Bitmap b{c, static_cast<int>(bm.width), static_cast<int>(bm.rows), {}, {}};
        b.coverage.resize(static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height));
        for (int row = 0; row < b.height; ++row) {
            const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
            std::copy(src, src + b.width, b.coverage.begin() + static_cast<std::ptrdiff_t>(row) * b.width);
        }
        b.glyph.advance = Pixels(slot->advance.x);
        b.glyph.bearing = {static_cast<float>(slot->bitmap_left),
                           static_cast<float>(slot->bitmap_top - b.height)};
        bitmaps.push_back(std::move(b));
    }
    if (bitmaps.empty()) {
        error = "holds none of the characters asked for";
        return nullptr;
    }

    // Shelves, left to right and bottom to top.
    int x = PADDING, y = PADDING, shelf = 0;
    for (Bitmap& b : bitmaps) {
        if (x + b.width + PADDING > ATLAS_WIDTH) {
            x = PADDING;
            y += shelf + PADDING;
            shelf = 0;
        }
        b.glyph.atlasRect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(b.width),
                             static_cast<float>(b.height)};
        x += b.width + PADDING;
        shelf = std::max(shelf, b.height);
    }
    auto font = std::make_shared<Font>();
    font->atlas_ = std::make_shared<Texture2D>(ATLAS_WIDTH, NextPowerOfTwo(y + shelf + PADDING),
                                               TextureFormat::RGBA32, false);
    for (const Bitmap& b : bitmaps) {
        auto left = static_cast<int>(b.glyph.atlasRect.x), bottom = static_cast<int>(b.glyph.atlasRect.y);
        for (int row = 0; row < b.height; ++row) {
            // The texture's rows go up, the bitmap's down.
            int ty = bottom + b.height - 1 - row;
            for (int col = 0; col < b.width; ++col) {
                float c = b.coverage[static_cast<std::size_t>(row * b.width + col)] / 255.0f;
                font->atlas_->SetPixel(left + col, ty, Color(c, c, c, c));
            }
        }
        font->glyphs_.emplace(b.codePoint, b.glyph);
    }
    font->pixelSize_ = pixelSize;
    const FT_Size_Metrics& metrics = ft.face->size->metrics;
    font->ascent_ = Pixels(metrics.ascender);
    font->descent_ = -Pixels(metrics.descender);
    font->lineHeight_ = Pixels(metrics.height);
    return font;
}

const Font::Glyph* Font::Find(char32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    if (it == glyphs_.end()) it = glyphs_.find(U'?');
    return it == glyphs_.end() ? nullptr : &it->second;
}

}  // namespace engine
