#pragma once
// Fades and switches off a whole branch of an interface: its alpha multiplies every
// graphic below it, and with interactable or blocksRaycasts off nothing below it takes
// clicks or stops touches. Nested groups combine unless a group ignores its parents.
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class CanvasGroup final : public Component {
  public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = math::Clamp01(alpha); }
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the enabled groups on the object and above it allow.
    static float AlphaAt(const SceneObject& object);
    // The same, from the alpha at the object's parent: for walks down a tree.
    static float AlphaBelow(const SceneObject& object, float parentAlpha);
    static bool InteractableAt(const SceneObject& object);
    static bool BlocksRaycastsAt(const SceneObject& object);

    void Describe(Fields& f) override;

  private:
    float alpha_ = 1.0f;
};

}  // namespace engine
