#pragma once
// Keeps an object on the first surface in front of this one: after each frame's updates
// the target goes to where a ray along the forward direction hits, or to the ray's end.
#include "engine/core/object.hpp"
#include "engine/physics/layers.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace game {

class RayPointPlacer : public engine::Component {
  public:
    engine::Ref<engine::Transform> targetObject;
    engine::LayerMask layerMask;
    float rayDistance = 10.0f;

    void LateUpdate() override;
    void Describe(engine::Fields& f) override;
};

}  // namespace game
