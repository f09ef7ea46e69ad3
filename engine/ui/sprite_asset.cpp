// The sprite asset kind: "Name.sprite.json" cuts a sprite from a texture, {"texture":
// "Buttons", "rect": [0, 0, 128, 128], "border": [8, 8, 8, 8], "pivot": [0.5, 0.5]} (the
// texture's address, the rectangle's lower-left corner and size in pixels, the border's
// left, bottom, right and top in pixels, the pivot as a fraction of the rectangle), every
// key optional. Without a rectangle the sprite is the whole texture; without a texture it
// is a place holder that draws nothing but is found by its address.
#include <memory>

#include "engine/assets/asset_field_reading.hpp"
#include "engine/assets/asset_kinds.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/sprite.hpp"

namespace engine {

namespace {
struct SpriteDescription {
    std::shared_ptr<Texture> texture;
    Vector4 rect{0.0f};
    Vector4 border{0.0f};
    Vector2 pivot{0.5f};

    void Describe(Fields& f) {
        f("texture", texture);
        f("rect", rect);
        f("border", border);
        f("pivot", pivot);
    }
};

std::shared_ptr<Object> LoadSprite(AssetLoadContext& load) {
    SpriteDescription sprite;
    if (!load.ReadFields(sprite)) return nullptr;
    Rect rect{sprite.rect.x, sprite.rect.y, sprite.rect.z, sprite.rect.w};
    if (rect.width < 0.0f || rect.height < 0.0f) {
        load.Problem("rect", "the width and height must be 0 or more");
        return nullptr;
    }
    if (const Texture* texture = sprite.texture.get()) {
        Rect whole{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        if (rect == Rect{}) rect = whole;
        if (rect.x < 0.0f || rect.y < 0.0f || rect.max().x > whole.width || rect.max().y > whole.height) {
            load.Problem("rect", "lies outside the texture's " + std::to_string(texture->width()) + " x " +
                                     std::to_string(texture->height()) + " pixels");
            return nullptr;
        }
    }
    const Vector4& b = sprite.border;
    if (b.x < 0.0f || b.y < 0.0f || b.z < 0.0f || b.w < 0.0f || b.x + b.z > rect.width ||
        b.y + b.w > rect.height) {
        load.Problem("border", "must be 0 or more and fit inside the rectangle");
        return nullptr;
    }
    return Sprite::Create(sprite.texture, rect, sprite.pivot, load.address(), b);
}

[[maybe_unused]] const bool SPRITE_KIND_REGISTERED =
    AssetKinds::Register({std::string(Sprite::ASSET_KIND), ".sprite.json", true, &LoadSprite});
}  // namespace

}  // namespace engine
