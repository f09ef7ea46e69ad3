#pragma once
// Passes every hit on to the hit receivers of other objects, gathered once at creation.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/pawns/health/i_hitable.hpp"

namespace game {

class HitableProxy : public engine::Component, public IHitable {
  public:
    std::vector<engine::Ref<engine::SceneObject>> hitableObjects;
    std::vector<engine::Ref<IHitable>> hitables;
    bool initialized = false;

    void Awake() override;
    // Each receiver gets its own copy, in list order.
    void Hit(HitParams hitParams) override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
