/*
 * Puts item icons and poses onto UI objects; each function ignores a null target, so callers can
 * pass optional scene references unchecked.
 */
#include "game/ui/screens/item_display.hpp"

#include <memory>

#include "engine/scene/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite.hpp"
#include "game/core/records/orientation.hpp"

namespace game::ItemDisplay {

void ShowIcon(engine::Image* image, engine::Sprite* sprite) {
    if (!image) return;
    // The empty owner makes an aliasing shared_ptr: it points at the sprite but counts no
    // reference, so the image never frees it.
    image->sprite = std::shared_ptr<engine::Sprite>(std::shared_ptr<engine::Sprite>(), sprite);
}

void ShowPicture(engine::Image* image, engine::Sprite* sprite) {
    if (!image) return;
    ShowIcon(image, sprite);
    image->SetEnabled(sprite != nullptr);
}

void ApplyOrientation(engine::RectTransform* rect, const Orientation& orientation) {
    if (!rect) return;
    engine::Transform* transform = rect->transform();
    transform->SetLocalPosition(orientation.offset);
    transform->SetLocalRotation(engine::math::Euler(orientation.rotation));
    transform->SetLocalScale(orientation.scale);
}

}  // namespace game::ItemDisplay
