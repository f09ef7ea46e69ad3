/*
 * Tests a font on its way from file to text: rasterising into an atlas, loading as an asset, and
 * laying out text with its metrics. The same font at the same size serves the atlas and layout
 * tests, and expected positions are computed from its own advances and bearings, not written down
 * as fixed numbers. Coordinates have y upwards, in the atlas as well as in the layout, so the top
 * of a rectangle is its larger y. The asset tests need a running engine; the others call the font
 * and layout functions directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/assets/asset_loader.hpp"
#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/text_layout.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::Font;
using engine::HorizontalAlignment;
using engine::Rect;
using engine::TextLayout;
using engine::TextOverflow;
using engine::VerticalAlignment;

// From the Debian font package the build installs.
const std::filesystem::path DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Used both to rasterise the font and as the base size of parsed text, so that glyphs are laid out
// unscaled.
constexpr int PIXELS = 32;

// Returns null after noting the failure: ASSERT macros can't be used in a function that returns a
// value, so a caller has to check before using the font.
std::shared_ptr<Font> Rasterized() {
    std::string error;
    // The extra character asked for here is looked up in the atlas test.
    std::shared_ptr<Font> font = Font::Rasterize(DEJAVU, PIXELS, "é", error);
    EXPECT_NE(font, nullptr) << error;
    return font;
}

// Adds up the red channel over the pixels of the rectangle, where the atlas keeps its coverage.
// The right and top edges are left out, so neighbouring rectangles share no pixel.
float CoverageIn(const engine::Texture& atlas, const Rect& r) {
    float sum = 0.0f;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.max().y); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.max().x); ++x)
            sum += atlas.GetPixel(x, y).r;
    }
    return sum;
}

TEST(FontTest, TheAtlasHoldsEachGlyphsCoverageApartFromTheOthers) {
    std::shared_ptr<Font> font = Rasterized();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->pixelSize(), PIXELS);
    EXPECT_GT(font->ascent(), 0.0f);
    // Descent is positive too, as a distance below the baseline.
    EXPECT_GT(font->descent(), 0.0f);
    // One pixel of leeway for rounding.
    EXPECT_GE(font->lineHeight(), font->ascent() + font->descent() - 1.0f);
    const engine::Texture& atlas = *font->atlas();
    std::vector<Rect> placed;
    // The '?' comes before the 'é' for a reason: an 'é' missing from the font would be answered
    // with the '?' glyph, whose rectangle is already placed, and the overlap check would fail.
    for (char32_t c : std::u32string(U"AgW?é")) {
        const Font::Glyph* g = font->Find(c);
        ASSERT_NE(g, nullptr);
        EXPECT_GT(g->advance, 0.0f);
        // Something was drawn here; an empty rectangle would still pass the overlap check.
        EXPECT_GT(CoverageIn(atlas, g->atlasRect), 0.0f);
        // No other glyph's pixels in its rectangle: rectangles don't overlap.
        for (const Rect& other : placed) {
            // Two rectangles are apart if, on at least one axis, one ends before the other begins.
            // Touching is allowed: one that ends at x = 10 is apart from one that starts at 10.
            bool apart = g->atlasRect.max().x <= other.x || other.max().x <= g->atlasRect.x ||
                         g->atlasRect.max().y <= other.y || other.max().y <= g->atlasRect.y;
            EXPECT_TRUE(apart);
        }
        placed.push_back(g->atlasRect);
    }
    // The glyph's top row is up in the texture: an "A" is narrow at the top, wide at the bottom.
    const Rect a = font->Find(U'A')->atlasRect;
    // Compares the two topmost rows with the two lowest. Rows count upwards, so the tip of the
    // letter is at max().y - 2.
    EXPECT_LT(CoverageIn(atlas, {a.x, a.max().y - 2, a.width, 2}), CoverageIn(atlas, {a.x, a.y, a.width, 2}));
    // "g" reaches below the baseline, "A" stands on it.
    EXPECT_LT(font->Find(U'g')->bearing.y, 0.0f);
    // Up to a pixel of rounding around the baseline is accepted.
    EXPECT_NEAR(font->Find(U'A')->bearing.y, 0.0f, 1.0f);
    // A character the font wasn't rasterised with shows as '?'.
    EXPECT_EQ(font->Find(U'\u4e2d'), font->Find(U'?'));
}

TEST(FontTest, AFileThatIsNoFontOrABadSizeIsRefusedWithTheReason) {
    // The first two files fail as fonts, one missing and one not a font. The last two name a good
    // font with a size on either side of the allowed 4 to 256.
    struct Case {
        std::filesystem::path file;
        int size;
        const char* reason;
    } cases[] = {
        {"/nonexistent/font.ttf", PIXELS, "can't be read as a font"},
        {"/etc/hostname", PIXELS, "can't be read as a font"},
        {DEJAVU, 0, "is not between 4 and 256 pixels"},
        {DEJAVU, 1000, "is not between 4 and 256 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string() + " " + std::to_string(c.size));
        std::string error;
        EXPECT_EQ(Font::Rasterize(c.file, c.size, "", error), nullptr);
        // Looks for the reason within the message, which may hold more than that.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

class FontAssetTest : public testing_support::EngineTest {};

TEST_F(FontAssetTest, AFontLoadsByAddressAndABadOneIsAProblemOfItsFile) {
    auto& loader = engine_->GetSystem<engine::AssetLoader>();
    // The catalogue entries live in memory, but the font they name is still read from disk.
    loader.catalogue().AddMemory("Body", "Font", R"({"file": ")" + DEJAVU.string() + R"(", "size": 24})");
    loader.catalogue().AddMemory("Missing", "Font", R"({"file": "/nonexistent/font.ttf"})");
    loader.catalogue().AddMemory("Nameless", "Font", R"({"size": 24})");
    // All three are requested before a frame runs, so a failing one must not spoil the good one.
    engine::AssetHandle body = loader.Load("Body"), missing = loader.Load("Missing"),
                        nameless = loader.Load("Nameless");
    Frames(1);
    const auto* font = body.Result<Font>();
    ASSERT_NE(font, nullptr);
    // The font is named after its address and not after its file.
    EXPECT_EQ(font->name(), "Body");
    EXPECT_EQ(font->pixelSize(), 24);
    EXPECT_FALSE(missing.succeeded());
    // The message leads with the asset and then the field at fault, so an author can find the
    // entry.
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "memory:Missing: file: /nonexistent/font.ttf can't be read as a font"));
    EXPECT_FALSE(nameless.succeeded());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "memory:Nameless: file: names no font file"));
}

// A text's layout against its rectangle, at the rasterised size, so one glyph pixel is one unit.
class TextLayoutTest : public ::testing::Test {
  protected:
    TextLayout Lay(const std::string& text, const Rect& rect, engine::TextLayoutSettings settings) {
        return engine::LayOutText(engine::ParseRichText(text, PIXELS), *font, rect, settings);
    }
    // Adds up plain advances, so the expected widths hold as long as the layout moves the pen by
    // nothing else, such as kerning.
    float Advance(const std::u32string& text) const {
        float w = 0.0f;
        for (char32_t c : text) w += font->Find(c)->advance;
        return w;
    }
    float LineHeight() const { return font->lineHeight(); }
    // The box around every glyph drawn.
    static Rect Box(const TextLayout& layout) {
        // Starts from the first glyph, so the layout must have at least one; front() of an empty
        // list is undefined.
        Rect box = layout.glyphs.front().quad;
        for (const auto& g : layout.glyphs) {
            engine::Vector2 lo = glm::min(box.min(), g.quad.min()), hi = glm::max(box.max(), g.quad.max());
            box = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        }
        return box;
    }

    // Made afresh for each test, as the test framework builds a new fixture object every time.
    std::shared_ptr<Font> font = Rasterized();
};

TEST_F(TextLayoutTest, WordsWrapAtTheRectanglesWidthAndLongWordsBreakAnywhere) {
    // The case widths are multiples of these plus 1, so that rounding can't push out a word that
    // just fits.
    float word = Advance(U"aaa"), space = Advance(U" ");
    // Room for three words, two or one gives 1, 2 or 3 lines, and without wrapping it stays at 1.
    // Nine letters without a space in the width of three break into 3 lines. Both <br> and a
    // newline end a line, and the empty line between two newlines counts, which makes 4.
    struct Case {
        const char* text;
        float width;
        bool wrap;
        std::size_t lines;
    } cases[] = {
        {"aaa aaa aaa", word * 3 + space * 2 + 1, true, 1},
        {"aaa aaa aaa", word * 2 + space + 1, true, 2},
        {"aaa aaa aaa", word + 1, true, 3},
        {"aaa aaa aaa", word + 1, false, 1},
        {"aaaaaaaaa", word + 1, true, 3},
        {"aaa<br>aaa", 1000, true, 2},
        {"aaa\naaa\n\naaa", 1000, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        TextLayout layout =
            Lay(c.text, {0, 0, c.width, 1000},
                {HorizontalAlignment::Left, VerticalAlignment::Top, c.wrap, TextOverflow::Overflow});
        EXPECT_EQ(layout.lines, c.lines);
        // With Overflow nothing is dropped, however narrow the rectangle.
        EXPECT_FALSE(layout.cut);
        // Every glyph of a wrapped text lies within the width.
        if (c.wrap) {
            EXPECT_LE(Box(layout).max().x, c.width + 0.01f);
        }
    }
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLinesInTheRectangle) {
    // Reaches from 100 to 500 across and from 200 to 500 up, so its middle is (300, 350).
    const Rect rect{100, 200, 400, 300};
    float width = Advance(U"Hi");
    // The gap between the pen and the left edge of the drawn 'H', since quads start at the ink and
    // not at the pen.
    float firstBearing = font->Find(U'H')->bearing.x;
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
        float penStart;  // where the line starts
        float top;       // where the block's first line starts
    } cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 100, 500},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, 300 - width / 2, 350 + LineHeight() / 2},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, 500 - width, 200 + LineHeight()},
    };
    const float hBottom = font->Find(U'H')->bearing.y;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        TextLayout layout = Lay("Hi", rect, {c.h, c.v, true, TextOverflow::Overflow});
        ASSERT_FALSE(layout.glyphs.empty());
        const Rect& h = layout.glyphs.front().quad;
        EXPECT_NEAR(h.x, c.penStart + firstBearing, 0.01f);
        // The baseline lies one ascent below the top of the line, and the quad's lower edge is the
        // glyph's bearing away from it.
        EXPECT_NEAR(h.y, c.top - font->ascent() + hBottom, 0.01f);
    }
}

TEST_F(TextLayoutTest, WhatDoesNotFitOverflowsIsLeftOutOrEndsInAnEllipsis) {
    float word = Advance(U"aaa"), space = Advance(U" ");
    // Room for two words on a line and for one line and a half.
    const Rect rect{0, 0, word * 2 + space + 1, LineHeight() * 1.5f};
    engine::TextLayoutSettings settings{HorizontalAlignment::Left, VerticalAlignment::Top, true,
                                        TextOverflow::Overflow};
    // Four words at two to a line need two lines, but the height holds one and a half.
    TextLayout overflow = Lay("aaa aaa aaa aaa", rect, settings);
    EXPECT_EQ(overflow.lines, 2u);
    // The second line hangs out below the rectangle.
    EXPECT_LT(Box(overflow).y, rect.y);
    EXPECT_FALSE(overflow.cut);

    settings.overflow = TextOverflow::Truncate;
    TextLayout truncated = Lay("aaa aaa aaa aaa", rect, settings);
    EXPECT_EQ(truncated.lines, 1u);
    EXPECT_TRUE(truncated.cut);
    // Two words of three letters: the space between them makes no glyph, and the line that doesn't
    // fit whole is left out whole.
    EXPECT_EQ(truncated.glyphs.size(), 6u);
    EXPECT_GE(Box(truncated).y, rect.y);

    settings.overflow = TextOverflow::Ellipsis;
    TextLayout ellipsis = Lay("aaa aaa aaa aaa", rect, settings);
    EXPECT_EQ(ellipsis.lines, 1u);
    EXPECT_TRUE(ellipsis.cut);
    // Also protects the loop below, where size() - 3 would wrap around with fewer than three
    // glyphs.
    ASSERT_GE(ellipsis.glyphs.size(), 3u);
    // Every dot uses the same place in the atlas, which identifies it in the layout.
    const Rect dot = font->Find(U'.')->atlasRect;
    for (std::size_t i = ellipsis.glyphs.size() - 3; i < ellipsis.glyphs.size(); ++i)
        EXPECT_EQ(ellipsis.glyphs[i].atlasRect, dot);
    // Two words fill the line to within one unit, so the dots fit only if letters make way for
    // them.
    EXPECT_LE(Box(ellipsis).max().x, rect.max().x);

    // Unwrapped, a line too wide is cut at the right edge.
    settings = {HorizontalAlignment::Left, VerticalAlignment::Top, false, TextOverflow::Truncate};
    TextLayout cutLine = Lay("aaaaaaaaaa", {0, 0, word + 1, 100}, settings);
    // Three of the ten letters fit into the width of "aaa" plus 1.
    EXPECT_EQ(cutLine.glyphs.size(), 3u);
    EXPECT_TRUE(cutLine.cut);
}

TEST_F(TextLayoutTest, AnInlineSpriteTakesRoomOnItsLineAndSizesScaleTheGlyphs) {
    // This makes four runs: a letter, the sprite, a letter and a letter at double size. The sprite
    // is run 1 and has no entry among the glyphs, so there are three of those.
    TextLayout layout =
        Lay("a<sprite=\"Coin\" index=0>a<size=64>a</size>", {0, 0, 1000, 200},
            {HorizontalAlignment::Left, VerticalAlignment::Top, true, TextOverflow::Overflow});
    ASSERT_EQ(layout.glyphs.size(), 3u);
    ASSERT_EQ(layout.sprites.size(), 1u);
    const Rect& sprite = layout.sprites[0].quad;
    EXPECT_EQ(layout.sprites[0].run, 1u);
    // The sprite starts where the pen stands after the first letter.
    EXPECT_NEAR(sprite.x, Advance(U"a"), 0.01f);
    // As tall as the text's ascent and descent together, whatever the size of its picture.
    EXPECT_NEAR(sprite.height, font->ascent() + font->descent(), 0.01f);
    // The next letter starts at the sprite's right edge, plus its own bearing.
    EXPECT_NEAR(layout.glyphs[1].quad.x, sprite.max().x + font->Find(U'a')->bearing.x, 0.01f);
    // Size 64 is twice the 32 the font was rasterised at, so the same glyph is drawn twice as
    // wide.
    EXPECT_NEAR(layout.glyphs[2].quad.width, layout.glyphs[0].quad.width * 2.0f, 0.01f);
}

}  // namespace
