#pragma once
// Showing an item on a screen: its icon in an image and its per-screen pose on the icon's
// rectangle.
namespace engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace game {

class Orientation;

namespace ItemDisplay {

// The image shows the sprite (none clears it). Item records hold their icons for the whole
// process, so the image only borrows it.
void ShowIcon(engine::Image* image, engine::Sprite* sprite);
// The same for a picture that may be missing: without a sprite the image is switched off, since
// it would draw a plain box of its colour.
void ShowPicture(engine::Image* image, engine::Sprite* sprite);
// Local position = offset, local rotation from the Euler angles, local scale = scale.
void ApplyOrientation(engine::RectTransform* rect, const Orientation& orientation);

}  // namespace ItemDisplay
}  // namespace game
