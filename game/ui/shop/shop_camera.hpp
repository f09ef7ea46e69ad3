#pragma once
// The preview camera the shop turns to while a card of its category is selected.
#include "engine/core/object.hpp"
#include "engine/reflect/fields.hpp"
#include "game/presentation/camera/virtual_camera.hpp"
#include "game/ui/shop/shop_item_type.hpp"

namespace game {

struct ShopCamera {
    ShopItemType type = ShopItemType::Melee;
    engine::Ref<VirtualCamera> camera;

    void Describe(engine::Fields& f) {
        f("type", type);
        f("camera", camera);
    }
};

}  // namespace game
