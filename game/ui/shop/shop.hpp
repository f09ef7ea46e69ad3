#pragma once
// The scene pieces of the shop screen: the strip, its card templates, the looks of cards and
// of the action button, and the pop-up.
#include <memory>

#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/ui/sprite.hpp"

namespace engine {
class Animator;
class Image;
class Material;
class RectTransform;
class SceneObject;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

namespace game {

class SnapCarousel;

struct Shop {
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<SnapCarousel> carousel;
    engine::Ref<engine::RectTransform> itemHolder;             // the strip's content
    engine::AssetRef<engine::SceneObject> itemTemplate;        // a ShopItem card
    engine::AssetRef<engine::SceneObject> comingSoonTemplate;  // a ShopItem card without item
    engine::AssetRef<engine::Sprite> equippedBackground, availableBackground, unavailableBackground,
        purchasableBackground, watchableBackground;
    engine::AssetRef<engine::Sprite> equippedButton, availableButton, unavailableButton, purchasableButton,
        watchableButton;
    engine::Ref<engine::Image> actionButtonBackground;
    engine::Ref<engine::Text> itemTitleText;
    engine::Ref<engine::Text> actionButtonText;
    // Set by code: no content holds materials yet.
    std::shared_ptr<engine::Material> yellowDefaultFontAsset;
    std::shared_ptr<engine::Material> whiteDefaultFontAsset;
    engine::Ref<engine::Animator> popupAnim;
    engine::Ref<engine::Text> popupText;

    void Describe(engine::Fields& f);
    engine::Transform* ItemHolder() const;
};

}  // namespace game
