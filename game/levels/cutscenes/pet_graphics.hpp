#pragma once
// The pet model's look: the triggers of its animator.
#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace game {

class PetGraphics : public engine::Component {
  public:
    engine::Ref<engine::Animator> animator;

    void Sad();
    void Happy();
    void DroneCatch();

    void Describe(engine::Fields& f) override;
};

}  // namespace game
