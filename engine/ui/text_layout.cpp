#include "engine/ui/text_layout.hpp"

#include <algorithm>

#include "engine/ui/font.hpp"

namespace engine {

namespace {
struct Item {
    enum class Kind { Glyph, Sprite, Break } kind = Kind::Glyph;
    char32_t codePoint = 0;
    const Font::Glyph* glyph = nullptr;
    float size = 0.0f;
    float advance = 0.0f;
    std::size_t run = 0;
    bool space() const { return kind == Kind::Glyph && codePoint == U' '; }
};

struct Line {
    std::vector<Item> items;
    float size = 0.0f;  // the largest size on the line
};

// Fits within a rounding error.
constexpr float SLACK = 1e-3f;

float Scale(const Font& font, float size) {
    return size / static_cast<float>(font.pixelSize());
}

Item GlyphItem(const Font& font, char32_t codePoint, float size, std::size_t run) {
    Item item{Item::Kind::Glyph, codePoint, font.Find(codePoint), size, 0.0f, run};
    if (item.glyph) item.advance = item.glyph->advance * Scale(font, size);
    return item;
}

std::vector<Item> Items(const std::vector<TextRun>& runs, const Font& font) {
    std::vector<Item> items;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        switch (run.kind) {
            case TextRun::Kind::Text:
                for (char32_t c : DecodeUtf8(run.text)) {
                    if (c == U'\n') {
                        items.push_back({Item::Kind::Break, c, nullptr, run.size, 0.0f, r});
                    } else if (c != U'\r') {
                        items.push_back(GlyphItem(font, c == U'\t' ? U' ' : c, run.size, r));
                    }
                }
                break;
            case TextRun::Kind::Sprite: {
                float side = (font.ascent() + font.descent()) * Scale(font, run.size);
                items.push_back({Item::Kind::Sprite, 0, nullptr, run.size, side, r});
                break;
            }
            case TextRun::Kind::LineBreak:
                items.push_back({Item::Kind::Break, 0, nullptr, run.size, 0.0f, r});
                break;
        }
    }
    return items;
}

float Width(const std::vector<Item>& items) {
    // Trailing spaces take no room at a line's end.
    std::size_t end = items.size();
    while (end > 0 && items[end - 1].space()) --end;
    float w = 0.0f;
    for (std::size_t i = 0; i < end; ++i) w += items[i].advance;
    return w;
}

std::vector<Line> BreakLines(const std::vector<Item>& items, float width, bool wrap, float baseSize) {
    std::vector<Line> lines(1);
    float lineWidth = 0.0f;
    std::size_t lastSpace = 0;  // one past the last space on the line; 0 when there is none
    for (const Item& item : items) {
        Line& line = lines.back();
        if (item.kind == Item::Kind::Break) {
            if (line.items.empty()) line.size = item.size;
            lines.emplace_back();
            lineWidth = 0.0f;
            lastSpace = 0;
            continue;
        }
        if (wrap && !item.space() && !line.items.empty() && lineWidth + item.advance > width + SLACK) {
            Line next;
            if (lastSpace > 0) {
                next.items.assign(line.items.begin() + static_cast<std::ptrdiff_t>(lastSpace),
                                  line.items.end());
                line.items.resize(lastSpace);
            }
            lines.push_back(std::move(next));
            lineWidth = 0.0f;
            for (const Item& moved : lines.back().items) lineWidth += moved.advance;
            lastSpace = 0;
        }
        Line& current = lines.back();
        current.items.push_back(item);
        lineWidth += item.advance;
        if (item.space()) lastSpace = current.items.size();
    }
    for (Line& line : lines) {
        for (const Item& item : line.items) line.size = std::max(line.size, item.size);
        if (line.size <= 0.0f) line.size = baseSize;
    }
    return lines;
}

// Cuts a line to the width, ending it with an ellipsis when asked.
void Cut(Line& line, const Font& font, float width, bool ellipsis) {
    std::vector<Item> dots;
    if (ellipsis) {
        for (int i = 0; i < 3; ++i) dots.push_back(GlyphItem(font, U'.', line.size, 0));
    }
    float dotsWidth = Width(dots);
    while (!line.items.empty() &&
           (Width(line.items) + dotsWidth > width + SLACK || line.items.back().space()))
        line.items.pop_back();
    if (ellipsis && dotsWidth <= width + SLACK) line.items.insert(line.items.end(), dots.begin(), dots.end());
}
}  // namespace

TextLayout LayOutText(const std::vector<TextRun>& runs, const Font& font, const Rect& rect,
                      const TextLayoutSettings& settings) {
    TextLayout layout;
    if (font.pixelSize() <= 0) return layout;
    float baseSize = runs.empty() ? static_cast<float>(font.pixelSize()) : runs.front().size;
    std::vector<Line> lines = BreakLines(Items(runs, font), rect.width, settings.wrap, baseSize);
    auto lineHeight = [&](const Line& line) { return font.lineHeight() * Scale(font, line.size); };

    if (settings.overflow != TextOverflow::Overflow) {
        float height = 0.0f;
        std::size_t kept = 0;
        while (kept < lines.size() && height + lineHeight(lines[kept]) <= rect.height + SLACK)
            height += lineHeight(lines[kept++]);
        bool dropped = kept < lines.size();
        lines.resize(kept);
        layout.cut = dropped;
        bool ellipsis = settings.overflow == TextOverflow::Ellipsis;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            bool tooWide = Width(lines[i].items) > rect.width + SLACK;
            if (tooWide || (dropped && ellipsis && i + 1 == lines.size())) {
                Cut(lines[i], font, rect.width, ellipsis);
                layout.cut = true;
            }
        }
    }

    float total = 0.0f;
    for (const Line& line : lines) total += lineHeight(line);
    float top = settings.vertical == VerticalAlignment::Top      ? rect.max().y
                : settings.vertical == VerticalAlignment::Bottom ? rect.y + total
                                                                 : rect.center().y + total * 0.5f;
    float alignment = settings.horizontal == HorizontalAlignment::Left    ? 0.0f
                      : settings.horizontal == HorizontalAlignment::Right ? 1.0f
                                                                          : 0.5f;
    for (const Line& line : lines) {
        float scale = Scale(font, line.size);
        float baseline = top - font.ascent() * scale;
        float pen = rect.x + (rect.width - Width(line.items)) * alignment;
        for (const Item& item : line.items) {
            float s = Scale(font, item.size);
            if (item.kind == Item::Kind::Sprite) {
                layout.sprites.push_back(
                    {{pen, baseline - font.descent() * s, item.advance, item.advance}, item.run});
            } else if (item.glyph && item.glyph->atlasRect.width > 0.0f &&
                       item.glyph->atlasRect.height > 0.0f) {
                const Font::Glyph& g = *item.glyph;
                layout.glyphs.push_back({{pen + g.bearing.x * s, baseline + g.bearing.y * s,
                                          g.atlasRect.width * s, g.atlasRect.height * s},
                                         g.atlasRect});
            }
            pen += item.advance;
        }
        top -= lineHeight(line);
    }
    layout.lines = lines.size();
    return layout;
}

}  // namespace engine
