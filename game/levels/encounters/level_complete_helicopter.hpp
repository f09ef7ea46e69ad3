#pragma once
// The level-end helicopter. So far: the point the level-complete camera aims at, and its
// registration with the current level at start.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace game {

class LevelCompleteHelicopter : public engine::Component {
  public:
    engine::Ref<engine::Transform> heliPivotTransform;

    engine::Transform* HeliPivotTransform() const { return heliPivotTransform.get(); }

    void Describe(engine::Fields& f) override;
    void Start() override;
};

}  // namespace game
