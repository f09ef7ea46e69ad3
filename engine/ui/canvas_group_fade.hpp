#pragma once
// A tween of a canvas group's alpha, with the group as its target, so killing its tweens (or
// destroying it) stops the fade.
#include "engine/tween/tween.hpp"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace engine::tween {

Tween Fade(CanvasGroup* group, float endAlpha, float duration);

}  // namespace engine::tween
