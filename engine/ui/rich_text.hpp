#pragma once
// Rich text as runs: stretches of plain text at one size, inline sprites and line breaks.
// Understood tags: <sprite=N>, <sprite="ASSET" index=N>, <sprite name="NAME">,
// <size=N> ... </size> (N a finite number above 0) and <br>. Any other tag, or a malformed
// one, stays as written; a tag holds no '<'. Parsing is linear in the text.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    enum class Kind { Text = 0, Sprite = 1, LineBreak = 2 };
    Kind kind = Kind::Text;
    std::string text;
    float size = 0.0f;
    // Sprites: the sprite asset (empty for the default one), and the glyph by index or name.
    std::string spriteAsset;
    int spriteIndex = -1;
    std::string spriteName;
    bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(std::string_view text, float baseSize);

}  // namespace engine
