/*
 * Builds a tween that reads a group's alpha and writes each step through SetAlpha, which clamps
 * it.
 */
#include "engine/ui/canvas_group_fade.hpp"

#include "engine/ui/canvas_group.hpp"

namespace engine::tween {

Tween Fade(CanvasGroup* group, float endAlpha, float duration) {
    if (!group) return {};
    return To<float>([group] { return group->alpha(); }, [group](const float& a) { group->SetAlpha(a); },
                     endAlpha, duration)
        .SetTarget(group);
}

}  // namespace engine::tween
