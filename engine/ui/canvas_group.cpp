/*
 * Combines the groups that affect an object by walking up its parents: alphas multiply, while
 * interactable and blocksRaycasts must hold in every group visited. AlphaBelow does one level of
 * the same product for a walk going down.
 */
#include "engine/ui/canvas_group.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

namespace {
[[maybe_unused]] const bool CANVAS_GROUP_REGISTERED = ComponentTypes::Register<CanvasGroup>("CanvasGroup");

// Visits the enabled groups from the object up, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const SceneObject& object, F&& visit) {
    for (const SceneObject* o = &object; o; o = o->parentObject()) {
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            visit(*g);
            // Leaves the whole walk, so later groups on the same object are skipped too;
            // AlphaBelow stops at the same point to agree with AlphaAt.
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

void CanvasGroup::Describe(Fields& f) {
    Component::Describe(f);
    // Passes through a local so that a value set by the field visitor is clamped: 1.5 becomes 1.
    float alpha = alpha_;
    f("alpha", alpha);
    SetAlpha(alpha);
    f("interactable", interactable);
    f("blocksRaycasts", blocksRaycasts);
    f("ignoreParentGroups", ignoreParentGroups);
}

float CanvasGroup::AlphaAt(const SceneObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
    return alpha;
}

float CanvasGroup::AlphaBelow(const SceneObject& object, float parentAlpha) {
    float own = 1.0f;
    for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        own *= g->alpha();
        // The parent's alpha is dropped: 0.5 under a parent at 0.4 stays 0.5, not 0.2.
        if (g->ignoreParentGroups) return own;
    }
    return own * parentAlpha;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

}  // namespace engine
