#pragma once
// A label: its text at a font size and colour, read as rich text unless switched off,
// with a font material that can be swapped (for outlines or glows). The parsed runs are
// kept until the text or size changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphic.hpp"
#include "engine/ui/rich_text.hpp"

namespace engine {

class Material;

class Text final : public Graphic {
  public:
    std::shared_ptr<Material> fontSharedMaterial;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    bool richText() const { return richText_; }
    void SetRichText(bool rich);

    const std::vector<TextRun>& runs() const;
    // The text without its tags, with line breaks as newlines.
    std::string GetParsedText() const;

    // The font material is set by code: no content holds materials yet.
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
