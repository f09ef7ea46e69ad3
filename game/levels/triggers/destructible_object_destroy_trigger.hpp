#pragma once
// A volume that reacts to explosive props rolling into it rather than to pawns: with
// forceDisable the prop is removed without exploding (its destroyed event still fires, so
// conditions waiting on it are met); without, it explodes.
#include "engine/scene/component.hpp"

namespace game {

class DestructibleObjectDestroyTrigger : public engine::Component {
  public:
    bool forceDisable = true;

    void OnTriggerEnter(engine::Collider& other) override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
