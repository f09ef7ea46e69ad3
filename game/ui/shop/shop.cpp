/*
 * Describes the shop's scene references and offers the strip's content as a plain transform. Shop
 * is a struct of references rather than a component, so it isn't registered as a type here and its
 * owner has to call Describe. The two font materials are left out of Describe, as code sets them.
 */
#include "game/ui/shop/shop.hpp"

#include "engine/anim/animator.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "game/ui/widgets/snap_carousel.hpp"

namespace game {

void Shop::Describe(engine::Fields& f) {
    f("scrollRect", scrollRect);
    f("carousel", carousel);
    f("itemHolder", itemHolder);
    f("itemTemplate", itemTemplate);
    f("comingSoonTemplate", comingSoonTemplate);
    f("equippedBackground", equippedBackground);
    f("availableBackground", availableBackground);
    f("unavailableBackground", unavailableBackground);
    f("purchasableBackground", purchasableBackground);
    f("watchableBackground", watchableBackground);
    f("equippedButton", equippedButton);
    f("availableButton", availableButton);
    f("unavailableButton", unavailableButton);
    f("purchasableButton", purchasableButton);
    f("watchableButton", watchableButton);
    f("actionButtonBackground", actionButtonBackground);
    f("itemTitleText", itemTitleText);
    f("actionButtonText", actionButtonText);
    f("popupAnim", popupAnim);
    f("popupText", popupText);
}

// Returns null when no holder is set, so callers must check before parenting cards to it.
engine::Transform* Shop::ItemHolder() const {
    return itemHolder ? itemHolder->transform() : nullptr;
}

}  // namespace game
