#include "game/ui/shop/shop_tab_data.hpp"

#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ui/shop/shop_item.hpp"
#include "game/ui/shop/shop_screen.hpp"

namespace game {

void ShopTabData::Initialize(ShopItemType type, ShopScreen* screen) {
    tabType = type;
    shopScreen = screen;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        ShopItem* item = it->get();
        if (!item) continue;
        item->transform()->SetParent(nullptr);
        engine::DestroyImmediate(item->gameObject());
    }
    items.clear();
    equippedItem.Reset();
}

void ShopTabData::AddItem(const ShopItemData& data) {
    for (const engine::Ref<ShopItem>& ref : items) {
        if (ref && ref->data && ref->data->k == data.k) return;
    }
    if (!shopScreen || !shopScreen->shop.itemTemplate) return;
    engine::SceneObject* card =
        engine::Instantiate(shopScreen->shop.itemTemplate.get(), shopScreen->shop.ItemHolder());
    ShopItem* item = card ? card->GetComponent<ShopItem>() : nullptr;
    if (!item) return;
    item->Initialize(&data, this);
    items.emplace_back(item);
}

void ShopTabData::AddCustomItem(ShopItem* item, int page) {
    item->Initialize(nullptr, this);
    items.emplace_back(item);
    SetupItem(item, page);
}

void ShopTabData::SetupItem(ShopItem* item, int page) {
    item->transform()->SetSiblingIndex(page);
    item->Setup(page);
}

bool ShopTabData::Contains(const ShopItem* item) const {
    if (!item) return false;
    for (const engine::Ref<ShopItem>& ref : items) {
        if (ref.get() == item) return true;
    }
    return false;
}

}  // namespace game
