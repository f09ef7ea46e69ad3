// The font asset kind: "Name.font.json" rasterises a font file into its atlas,
// {"file": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "size": 64,
// "characters": "…"} (the file, beside the JSON unless absolute; the pixel size of the
// atlas's glyphs; characters beyond printable ASCII). A file that can't be rasterised is a
// problem of the asset, which is then missing.
#include <filesystem>
#include <string>

#include "engine/assets/asset_field_reading.hpp"
#include "engine/assets/asset_kinds.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/font.hpp"

namespace engine {

namespace {
struct FontDescription {
    std::string file;
    int size = 64;
    std::string characters;

    void Describe(Fields& f) {
        f("file", file);
        f("size", size);
        f("characters", characters);
    }
};

std::shared_ptr<Object> LoadFont(AssetLoadContext& load) {
    FontDescription description;
    if (!load.ReadFields(description)) return nullptr;
    if (description.file.empty()) {
        load.Problem("file", "names no font file");
        return nullptr;
    }
    const std::filesystem::path path = load.location().file.parent_path() / description.file;
    std::string error;
    std::shared_ptr<Font> font = Font::Rasterize(path, description.size, description.characters, error);
    if (!font) {
        load.Problem("file", path.string() + " " + error);
        return nullptr;
    }
    font->SetName(load.address());
    font->atlas()->SetName(load.address() + " atlas");
    return font;
}

[[maybe_unused]] const bool FONT_KIND_REGISTERED =
    AssetKinds::Register({std::string(Font::ASSET_KIND), ".font.json", true, &LoadFont});
}  // namespace

}  // namespace engine
