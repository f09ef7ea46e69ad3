#pragma once
// Places a text's runs in its rectangle: glyphs at each run's size on lines that wrap at
// word ends (or at a character when a word alone is too wide), lines aligned left, centred
// or right and the block top, middle or bottom, and what doesn't fit drawn outside, left
// out or cut with an ellipsis. Inline sprites sit on the baseline, as tall as a line's
// ascent and descent, and take as much room. Quads are in the rectangle's own space.
#include <cstddef>
#include <vector>

#include "engine/ui/rect.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/ui/text.hpp"

namespace engine {

class Font;

struct TextLayoutSettings {
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
    VerticalAlignment vertical = VerticalAlignment::Middle;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
};

struct TextLayout {
    struct Glyph {
        Rect quad;
        Rect atlasRect;  // in the font atlas's pixels
    };
    struct InlineSprite {
        Rect quad;
        std::size_t run;  // the sprite run it shows
    };
    std::vector<Glyph> glyphs;
    std::vector<InlineSprite> sprites;
    std::size_t lines = 0;  // drawn
    bool cut = false;       // something was left out
};

TextLayout LayOutText(const std::vector<TextRun>& runs, const Font& font, const Rect& rect,
                      const TextLayoutSettings& settings);

}  // namespace engine
