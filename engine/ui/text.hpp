#pragma once
// A label: its text at a font size and colour, read as rich text unless switched off, in
// its font, placed in its rectangle by its alignment, wrapped at word ends unless switched
// off, and what doesn't fit either drawn outside (overflow), left out (truncate) or cut
// with an ellipsis. Inline sprite tags without an asset of their own show its sprite
// asset. The font material can be swapped (for outlines or glows). The parsed runs are
// kept until the text or size changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphic.hpp"
#include "engine/ui/rich_text.hpp"

namespace engine {

class Font;
class Material;
class Sprite;

enum class HorizontalAlignment { Left = 0, Center = 1, Right = 2 };
enum class VerticalAlignment { Top = 0, Middle = 1, Bottom = 2 };
enum class TextOverflow { Overflow = 0, Truncate = 1, Ellipsis = 2 };

class Text final : public Graphic {
  public:
    std::shared_ptr<Material> fontSharedMaterial;
    std::shared_ptr<Font> font;
    std::shared_ptr<Sprite> spriteAsset;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    bool wordWrapping = true;
    TextOverflow overflow = TextOverflow::Overflow;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    bool richText() const { return richText_; }
    void SetRichText(bool rich);

    const std::vector<TextRun>& runs() const;
    // The text without its tags, with line breaks as newlines.
    std::string GetParsedText() const;

    // The font and sprite asset by address; the font material is set by code.
    void Describe(Fields& f) override;
    // The font material.
    void CopyExtra(const Component& source) override;

  private:
    std::string text_;
    float fontSize_ = 36.0f;
    bool richText_ = true;
    mutable std::vector<TextRun> runs_;
    mutable bool parsed_ = false;
};

}  // namespace engine
