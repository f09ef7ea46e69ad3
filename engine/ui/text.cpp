/*
 * Holds a label's content and parses it only when asked. The setters for text, size and rich text
 * just mark the runs as stale; runs() rebuilds them on the next call, and GetParsedText reads them
 * from there.
 */
#include "engine/ui/text.hpp"

#include "engine/content/asset_ref.hpp"
#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/sprite.hpp"

namespace engine {

namespace {
[[maybe_unused]] const bool TEXT_REGISTERED = ComponentTypes::Register<Text>("Text");
}

void Text::Describe(Fields& f) {
    Graphic::Describe(f);
    // Through the setters, which drop the parsed runs.
    std::string text = text_;
    float size = fontSize_;
    bool rich = richText_;
    f("text", text);
    f("fontSize", size);
    f("richText", rich);
    // Only a changed value goes through its setter, so describing a label without changing it
    // keeps its runs.
    if (text != text_) SetText(std::move(text));
    if (size != fontSize_) SetFontSize(size);
    if (rich != richText_) SetRichText(rich);
    f("font", font);
    f("spriteAsset", spriteAsset);
    f("horizontalAlignment", horizontalAlignment);
    f("verticalAlignment", verticalAlignment);
    f("wordWrapping", wordWrapping);
    f("overflow", overflow);
}

void Text::CopyExtra(const Component& source) {
    // The cast is unchecked: the source must be a Text.
    fontSharedMaterial = static_cast<const Text&>(source).fontSharedMaterial;
}

void Text::SetText(std::string text) {
    text_ = std::move(text);
    parsed_ = false;
}

void Text::SetFontSize(float size) {
    fontSize_ = size;
    parsed_ = false;
}

void Text::SetRichText(bool rich) {
    richText_ = rich;
    parsed_ = false;
}

// Const, yet it refills the mutable runs; a returned reference shows new contents after a later
// rebuild.
const std::vector<TextRun>& Text::runs() const {
    if (!parsed_) {
        if (richText_) {
            runs_ = ParseRichText(text_, fontSize_);
        } else {
            runs_.clear();
            // Empty text gives no runs, the same as ParseRichText does.
            if (!text_.empty()) runs_.push_back({TextRun::Kind::Text, text_, fontSize_, {}, -1, {}});
        }
        parsed_ = true;
    }
    return runs_;
}

std::string Text::GetParsedText() const {
    std::string out;
    for (const TextRun& run : runs()) {
        // Sprites add nothing to the result.
        if (run.kind == TextRun::Kind::Text) out += run.text;
        if (run.kind == TextRun::Kind::LineBreak) out += '\n';
    }
    return out;
}

}  // namespace engine
