// The texture asset kind: "Name.png" in content is a texture at the address "Name", its
// pixels read as 8-bit RGBA (any colour type the file has). A file that isn't a whole PNG
// is a problem of the file, naming the reason, and the texture is missing.
#include <string>

#include "engine/assets/asset_kinds.hpp"
#include "engine/render/png_file.hpp"
#include "engine/render/texture.hpp"

namespace engine {

namespace {
std::shared_ptr<Object> LoadTexture(AssetLoadContext& load) {
    if (load.location().inMemory()) {
        load.Problem("", "a texture is read from a PNG file, not from text");
        return nullptr;
    }
    PngImage image;
    std::string error;
    if (!ReadPng(load.location().file, image, error)) {
        load.Problem("", error);
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(image.width, image.height, TextureFormat::RGBA32, false);
    for (int y = 0; y < image.height; ++y) {
        // The file's rows go down from the top, the texture's up from the bottom.
        const std::uint8_t* row = image.rgba.data() + static_cast<std::size_t>(image.height - 1 - y) *
                                                          static_cast<std::size_t>(image.width) * 4;
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            texture->SetPixel(x, y, Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f));
        }
    }
    texture->SetName(load.address());
    return texture;
}

[[maybe_unused]] const bool TEXTURE_KIND_REGISTERED =
    AssetKinds::Register({std::string(Texture::ASSET_KIND), ".png", true, &LoadTexture});
}  // namespace

}  // namespace engine
