// The sprite asset kind: "Name.sprite.json" places a sprite, {"rect": [0, 0, 128, 128],
// "pivot": [0.5, 0.5]} (the rectangle's lower-left corner and size in pixels, the pivot as a
// fraction of it), every key optional. Content holds no textures yet, so an authored sprite
// has none: headless, nothing draws it, and what refers to it finds it by its address.
#include "engine/assets/asset_field_reading.hpp"
#include "engine/assets/asset_kinds.hpp"
#include "engine/ui/sprite.hpp"

namespace engine {

namespace {
struct SpriteDescription {
    Vector4 rect{0.0f};
    Vector2 pivot{0.5f};

    void Describe(Fields& f) {
        f("rect", rect);
        f("pivot", pivot);
    }
};

std::shared_ptr<Object> LoadSprite(AssetLoadContext& load) {
    SpriteDescription sprite;
    if (!load.ReadFields(sprite)) return nullptr;
    if (sprite.rect.z < 0.0f || sprite.rect.w < 0.0f) {
        load.Problem("rect", "the width and height must be 0 or more");
        return nullptr;
    }
    return Sprite::Create(nullptr, Rect{sprite.rect.x, sprite.rect.y, sprite.rect.z, sprite.rect.w},
                          sprite.pivot, load.address());
}

[[maybe_unused]] const bool SPRITE_KIND_REGISTERED =
    AssetKinds::Register({std::string(Sprite::ASSET_KIND), ".sprite.json", true, &LoadSprite});
}  // namespace

}  // namespace engine
